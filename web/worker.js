// A worker of the page's drawing (drawing.js): its own instance of the page's module,
// made from the compiled module the page posts first, maps chunks of a drawing's samples
// by the drawing's formula and sends back their values (the module's SampleValue bytes)
// and how many were mapped: fewer than asked when the next sample raised a failure.
"use strict";
importScripts("abbildungen.js");

let M = null;
let ready = null;
let job = -1;       // the drawing whose formula is set
let formulaOk = false;
const buffers = { at: 0, size: 0 };  // the module's memory for one chunk

function buffer(size) {
  if (size > buffers.size) {
    if (buffers.at) M._free(buffers.at);
    buffers.at = M._malloc(size);
    buffers.size = size;
  }
  return buffers.at;
}

function setFormula(formula, parameters) {
  const at = buffer(formula.length + parameters.length + 1);
  M.HEAPU8.set(formula, at);
  M.HEAPU8.set(parameters, at + formula.length);
  formulaOk = M._abb_worker_formula(at, formula.length, at + formula.length) === 1;
}

onmessage = async (e) => {
  const m = e.data;
  if (m.module) {
    ready = createAbbildungen({
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(m.module, imports).then((instance) => done(instance, m.module));
        return {};
      },
    }).then((module) => {
      M = module;
      postMessage({ ready: true });
    });
    return;
  }
  try {
    await ready;
  } catch (error) {
    // No module: the page maps this chunk and every later one itself.
    postMessage({ job: m.job, start: m.start, count: m.count, done: -1, values: new ArrayBuffer(0), ms: 0 });
    return;
  }
  if (m.job !== job) {
    setFormula(m.formula, m.parameters);
    job = m.job;
  }
  const started = performance.now();  // the mapping's own time, which the page weighs
  const z = new Uint8Array(m.z);
  const valuesSize = m.count * m.valueBytes;
  const at = buffer(z.length + valuesSize);
  M.HEAPU8.set(z, at);
  const done = formulaOk ? M._abb_worker_map(at, m.count, at + z.length) : -1;
  const values = M.HEAPU8.slice(at + z.length, at + z.length + Math.max(0, done) * m.valueBytes).buffer;
  postMessage({ job: m.job, start: m.start, count: m.count, done, values, ms: performance.now() - started }, [values]);
};
