// The page's drawing: the views the model names are drawn with the W view's samples
// mapped by Web Workers (worker.js), so that a long mapping never holds up the page.
// The main thread keeps the one model: it begins a drawing (the Z view is drawn and shown
// at once), hands chunks of the W view's samples to the workers a few at a time, puts
// their values into the drawing and finishes it (webdrawing.cpp), which draws the
// picture, band, box and readout exactly as a drawing on the main thread would.
// A new drawing abandons the one under way: its chunks' answers are dropped (each drawing
// has its own number), so no picture older than one shown is ever shown after it.
"use strict";

window.AbbDrawing = (function () {
  const RedrawZ = 1;
  const RedrawW = 2;
  // A drawing maps its samples on the main thread when its estimated time (samples times
  // the formula's time per sample, measured on earlier drawings of the same text, or on
  // its first Probe samples mapped here) is below this: half a frame, so the page stays
  // smooth, and less than a round trip to busy workers and back costs. The rays of a
  // simulation's tick or of a moved point are mapped here for most formulas.
  const HereBudget = 8;  // ms
  // Before any worker has its module (the first picture of the page), a drawing up to
  // this long is mapped here rather than waiting for them.
  const StartBudget = 100;  // ms
  const Probe = 32;  // samples
  const ChunkTime = 25;  // ms a chunk should take: what abandoning a drawing costs at most
  const StuckAfter = 200;  // ms a worker may stay busy with an abandoned chunk
  const Retries = 3;  // fresh workers for one that failed before it had its module

  function workerCount() {
    return Math.min(4, Math.max(2, navigator.hardwareConcurrency || 2));
  }

  // M: the page's module; wasm: its compiled WebAssembly.Module (none: no workers);
  // show(zShown): the page shows the frame kept by the module (not its Z picture when
  // zShown); showZ(): the page shows the Z picture kept now.
  function create(M, wasm, show, showZ, count) {
    const sampleBytes = M._abb_sample_bytes();
    const valueBytes = M._abb_value_bytes();
    const costs = new Map();  // ms per sample of a formula text, as last measured
    const stats = { here: 0, workers: 0, abandoned: 0, restarted: 0 };
    let workers = [];
    let generation = 0;
    let job = null;  // the drawing under way
    let idle = [];   // resolvers waiting for no drawing to be under way
    const self = { stats, costs, hereBudget: HereBudget, startBudget: StartBudget };

    function spawn(failures = 0) {
      const w = { worker: new Worker("worker.js"), busy: null, answered: false, ready: false, failures };
      w.worker.onmessage = (e) => answer(w, e.data);
      w.worker.onerror = (e) => {
        e.preventDefault();
        console.warn("drawing worker:", e.message);
        // One that fails again and again before it has its module cannot load: the
        // drawings stay on the main thread.
        if (w.answered || w.failures < Retries) replace(w, w.answered ? 0 : w.failures + 1);
        else giveUp();
      };
      w.worker.postMessage({ module: wasm });
      return w;
    }
    function replace(w, failures = 0) {
      w.worker.terminate();
      const fresh = spawn(failures);
      workers[workers.indexOf(w)] = fresh;
      stats.restarted++;
      // A chunk of the drawing under way that it held is handed out again.
      if (w.busy && job && w.busy.job === job.id) w.busy.chunk.state = "todo";
      dispatch();
    }
    function setWorkers(n) {
      for (const w of workers) w.worker.terminate();
      workers = [];
      if (!wasm) n = 0;
      for (let i = 0; i < n; i++) workers.push(spawn());
      // A drawing under way begins again with the new set.
      if (job) {
        const [owed, resolvers] = abandon();
        begin(owed, resolvers);
      }
    }
    function giveUp() {
      if (workers.length) setWorkers(0);
    }

    // Timings only grow by other work of the machine: a lower one is taken at once, a
    // higher one by an eighth of the difference. The browser's clock may be as coarse as
    // 0.1 ms: a time below that counts as 0.1 ms.
    function measured(formula, ms, samples) {
      if (samples < Probe / 2) return;
      const cost = Math.max(ms, 0.1) / samples;
      const old = costs.get(formula);
      costs.set(formula, old === undefined || cost < old ? cost : old + (cost - old) / 8);
    }

    function settle(resolvers) {
      for (const r of resolvers) r();
      if (!job) {
        const waiting = idle;
        idle = [];
        for (const r of waiting) r();
      }
    }

    // Abandons the drawing under way; answers the views it still owes and its promises.
    function abandon() {
      if (!job) return [0, []];
      const old = job;
      job = null;
      stats.abandoned++;
      M._abb_w_abandon();
      for (const w of workers) {
        if (w.busy && w.busy.job === old.id) {
          const held = w.busy;
          setTimeout(() => {
            if (w.busy === held && workers.includes(w)) replace(w);
          }, StuckAfter);
        }
      }
      return [old.views & (old.zShown ? RedrawW : RedrawZ | RedrawW), old.resolvers];
    }

    // Draws the views; the promise resolves when a frame holding them is shown.
    function draw(views) {
      if (!views) return job ? job.promise : Promise.resolve();
      if (!workers.length) {
        if (job) abandon()[1].forEach((r) => r());
        M._abb_draw(views);
        show(false);
        settle([]);
        return Promise.resolve();
      }
      if (job && !(views & RedrawW)) {
        // The Z view alone: the W drawing under way stays what it is.
        M._abb_draw(views);
        show(false);
        job.zShown = true;
        return Promise.resolve();
      }
      const [owed, resolvers] = abandon();
      return begin(views | owed, resolvers);
    }

    function begin(views, resolvers) {
      const started = performance.now();
      const id = ++generation;
      const n = M._abb_w_begin(views);
      if (n < 0) {
        show(false);
        settle(resolvers);
        return Promise.resolve();
      }
      if (views & RedrawZ) showZ();
      const formulaAt = M._abb_w_formula();
      const formula = M.HEAPU8.slice(formulaAt, formulaAt + M._abb_w_formula_length());
      const key = String.fromCharCode(...formula);
      let probed = 0;
      if (!costs.has(key)) {
        const probing = performance.now();
        probed = M._abb_w_probe(Math.min(n, Probe));
        if (probed < 0) {  // an exception: its box is the frame
          show(false);
          settle(resolvers);
          return Promise.resolve();
        }
        measured(key, performance.now() - probing, probed);
        // A failure (met again by the finish), or everything mapped already.
        if (probed < Math.min(n, Probe) || probed === n) return finishHere(probed, views, resolvers);
      }
      const perSample = costs.has(key) ? costs.get(key) : 0;
      const budget = workers.some((w) => w.ready) ? self.hereBudget : self.startBudget;
      if (n * perSample < budget || !workers.length) {
        const mapping = performance.now();
        M._abb_w_map_here();
        measured(key, performance.now() - mapping, n - probed);
        return finishHere(-1, views, resolvers);
      }
      stats.workers++;
      const parametersAt = M._abb_w_parameters();
      const z = M._abb_w_samples();
      let resolve;
      const promise = new Promise((r) => (resolve = r));
      job = {
        id, views, n, key, started, promise,
        // In the order of their samples; the probe's first.
        chunks: [{ start: 0, count: probed, state: "done", done: probed }],
        carved: probed,  // samples handed to chunks so far
        zShown: (views & RedrawZ) !== 0,
        resolvers: [...resolvers, resolve],
        samples: M.HEAPU8.slice(z, z + n * sampleBytes),
        formula,
        parameters: M.HEAPU8.slice(parametersAt, parametersAt + M._abb_parameters_bytes()),
        failedAt: Infinity,
      };
      dispatch();
      return promise;
    }

    // The next chunk: one handed back by a replaced worker, or the next samples, as many
    // as take about ChunkTime by the formula's cost as measured so far (its first chunks
    // are small while the cost is a guess), and no more than an even share.
    function nextChunk() {
      const back = job.chunks.find((c) => c.state === "todo" && c.start < job.failedAt);
      if (back || job.carved >= Math.min(job.n, job.failedAt)) return back;
      const size = costs.has(job.key) ? Math.round(ChunkTime / costs.get(job.key)) : 256;
      const count = Math.min(job.n - job.carved, Math.max(64, Math.min(16384, Math.ceil(job.n / workers.length), size)));
      const chunk = { start: job.carved, count, state: "todo", done: 0 };
      job.chunks.push(chunk);
      job.carved += count;
      return chunk;
    }

    // One chunk to each idle worker, none past a failure met already.
    function dispatch() {
      if (!job) return;
      for (const w of workers) {
        if (w.busy) continue;
        const chunk = nextChunk();
        if (!chunk) return;
        chunk.state = "out";
        w.busy = { job: job.id, chunk };
        const bytes = job.samples.slice(chunk.start * sampleBytes, (chunk.start + chunk.count) * sampleBytes).buffer;
        w.worker.postMessage({
          job: job.id, start: chunk.start, count: chunk.count, valueBytes,
          z: bytes, formula: job.formula, parameters: job.parameters,
        }, [bytes]);
      }
    }

    function answer(w, m) {
      if (m.ready) {
        w.ready = w.answered = true;
        return;
      }
      const held = w.busy;
      w.busy = null;
      w.answered = true;
      if (m.done < 0) {
        // The worker could not map (its module failed): the main thread maps from here on.
        console.warn("drawing worker: no mapping");
        giveUp();
        return;
      }
      if (!job || !held || m.job !== job.id) {
        dispatch();  // an abandoned drawing's chunk: dropped
        return;
      }
      const chunk = held.chunk;
      const done = Math.max(0, m.done);
      M.HEAPU8.set(new Uint8Array(m.values, 0, done * valueBytes), M._abb_w_values() + chunk.start * valueBytes);
      chunk.state = "done";
      chunk.done = done;
      measured(job.key, m.ms, m.count);
      if (done < chunk.count) job.failedAt = Math.min(job.failedAt, chunk.start + done);
      // The values in order from the first sample: the drawing is finished when they reach
      // the last sample or a failure.
      let ready = 0;
      if (job.carved < Math.min(job.n, job.failedAt)) ready = -1;  // samples not handed out yet
      for (const c of ready < 0 ? [] : job.chunks) {
        if (c.state !== "done") break;
        ready = c.start + c.done;
        if (c.done < c.count) break;
      }
      if (ready === job.n || ready === job.failedAt) {
        finish(ready);
        return;
      }
      dispatch();
    }

    // Finishes a drawing mapped here (done: as in abb_w_finish).
    function finishHere(done, views, resolvers) {
      M._abb_w_finish(done);
      stats.here++;
      show(views & RedrawZ);
      settle(resolvers);
      return Promise.resolve();
    }

    function finish(ready) {
      const finished = job;
      job = null;
      M._abb_w_finish(ready);
      show(finished.zShown);
      settle(finished.resolvers);
    }

    self.draw = draw;
    self.setWorkers = setWorkers;
    self.workers = () => workers.length;
    self.pending = () => job !== null;
    self.busyWorkers = () => workers.filter((w) => w.busy).length;
    // Resolves when no drawing is under way.
    self.idle = () => (job ? new Promise((r) => idle.push(r)) : Promise.resolve());
    setWorkers(count === undefined ? workerCount() : count);
    return self;
  }

  // The compiled module, fetched and compiled once: the page's instance and every
  // worker's are made from it. None when it cannot be had (the page loads as before).
  async function compile(url) {
    try {
      const response = await fetch(url);
      if (!response.ok) return null;
      return await WebAssembly.compile(await response.arrayBuffer());
    } catch {
      return null;
    }
  }

  return { create, compile };
})();
