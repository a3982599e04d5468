// The page: both views on canvases from the model's RGBA pictures (abbildungen.wasm), the
// controls of the window's panel, the mouse and two fingers on both views, the simulation
// at the 20 ms tick, and the whole state in the URL's fragment (a lesson's text). The W
// view's samples are mapped by Web Workers (drawing.js; "?workers=0" in the address maps
// them here, as before), and a service worker (sw.js) keeps the page for offline use.
// More of the page lives in other scripts that index.html loads before this one: each
// pushes a function onto window.abbExtensions, which is called with `page` (the module
// and this script's helpers) before the first drawing; page.onShow holds functions that
// bring their controls up to the model's state, called by showControls.
"use strict";

(async function main() {
  // One compiled module for the page's instance and its drawing workers' instances.
  const wasm = await AbbDrawing.compile("abbildungen.wasm");
  const M = await createAbbildungen(wasm ? {
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(wasm, imports).then((instance) => done(instance, wasm));
      return {};
    },
  } : {});
  const $ = (id) => document.getElementById(id);
  const zCanvas = $("zcanvas");
  const wCanvas = $("wcanvas");
  const formula = $("formula");
  const timings = { firstPicture: null, lastDraw: null, draws: 0 };
  window.abbTimings = timings;

  // Strings into the module's memory: Latin-1 bytes for the formula (the field's
  // characters; others become "?"), UTF-8 for a lesson's text.
  function withBytes(bytes, call) {
    const at = M._malloc(bytes.length + 1);
    M.HEAPU8.set(bytes, at);
    M.HEAPU8[at + bytes.length] = 0;
    try {
      return call(at);
    } finally {
      M._free(at);
    }
  }
  const latin1 = (s) => Uint8Array.from(s, (c) => (c.charCodeAt(0) < 256 ? c.charCodeAt(0) : 63));
  const utf8 = (s) => new TextEncoder().encode(s);
  const text = (at) => M.UTF8ToString(at);

  function paint(view, canvas) {
    const width = M._abb_picture_width(view);
    const height = M._abb_picture_height(view);
    const at = M._abb_pixels(view);
    if (!at || width === 0) return;
    const pixels = new Uint8ClampedArray(M.HEAPU8.buffer, at, width * height * 4);
    canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
  }

  const band = $("band");
  const readout = $("readout");
  function showReadout(r) {
    if (!r) {
      readout.hidden = true;
      return;
    }
    readout.textContent = r.lines.join("\n");
    readout.hidden = false;
    // In the corner of the W view away from the point's image.
    const left = r.inView && r.x < wCanvas.width / 2;
    const top = r.inView && r.y < wCanvas.height / 2;
    readout.style.left = left ? "" : "4px";
    readout.style.right = left ? "4px" : "";
    readout.style.top = top ? "" : "4px";
    readout.style.bottom = top ? "32px" : "";
  }

  const box = $("box");
  box.addEventListener("close", () => M._abb_box_closed());

  // Shows the frame the module keeps (its Z picture only when it was not shown already).
  function showFrame(zShown) {
    const frame = JSON.parse(text(M._abb_frame()));
    if (frame.z && !zShown) paint(0, zCanvas);
    if (frame.w) paint(1, wCanvas);
    if (frame.wTried) {
      band.textContent = frame.band.join("\n");
      band.hidden = frame.band.length === 0;
      band.classList.toggle("failure", frame.failureTone);
      formula.classList.toggle("fault", frame.formulaFault);
      showReadout(frame.readout);
    }
    if (frame.box && !box.open) {
      $("boxText").textContent = frame.box;
      box.showModal();
    }
    timings.draws++;
    if (timings.firstPicture === null && frame.wTried) timings.firstPicture = performance.now();
    saveStateSoon();
  }
  const workersWanted = new URLSearchParams(location.search).get("workers");
  const drawing = AbbDrawing.create(M, wasm, showFrame, () => paint(0, zCanvas),
                                    workersWanted === null ? undefined : Math.max(0, Math.min(8, Number(workersWanted) || 0)));

  // Draws the views the model named and shows the frame; the promise resolves when a
  // frame with them is shown (a later change may have drawn them anew by then).
  function draw(views) {
    if (!views) return drawing.draw(0);
    const started = performance.now();
    return drawing.draw(views).then(() => {
      timings.lastDraw = performance.now() - started;
    });
  }

  // The controls as the model has them.
  const figures = $("figures");
  for (let i = 0; i < M._abb_figure_count(); i++) {
    const label = document.createElement("label");
    const radio = document.createElement("input");
    radio.type = "radio";
    radio.name = "figure";
    radio.value = String(i);
    radio.id = "figure-" + text(M._abb_figure_id(i));
    radio.addEventListener("change", () => draw(M._abb_set_figure(i)));
    label.append(radio, " " + text(M._abb_figure_name(i)));
    figures.append(label);
  }
  const options = [$("optPoint"), $("optAxes"), $("optRays")];
  function showControls() {
    formula.value = text(M._abb_formula());
    const figure = M._abb_figure();
    for (const radio of figures.querySelectorAll("input")) radio.checked = Number(radio.value) === figure;
    options.forEach((box, i) => (box.checked = M._abb_option(i) !== 0));
    $("dx").value = M._abb_dx();
    $("simulation").textContent = M._abb_simulating() ? "Abbruch" : "Simulation";
    for (const show of page.onShow) show();
  }

  formula.addEventListener("input", () => withBytes(latin1(formula.value), (at) => M._abb_set_formula(at)));
  formula.addEventListener("keydown", (e) => {
    if (e.key === "Enter") draw(M._abb_redraw());
  });
  $("darstellung").addEventListener("click", () => draw(M._abb_redraw()));
  options.forEach((box, i) => box.addEventListener("change", () => draw(M._abb_set_option(i, box.checked ? 1 : 0))));
  $("dx").addEventListener("change", (e) => {
    const dx = Math.min(25, Math.max(1, Math.round(Number(e.target.value)) || 5));
    e.target.value = dx;
    draw(M._abb_set_dx(dx));
  });
  $("zoomIn").addEventListener("click", () => draw(M._abb_zoom(1)));
  $("zoomReset").addEventListener("click", () => draw(M._abb_zoom(0)));
  $("zoomOut").addEventListener("click", () => draw(M._abb_zoom(-1)));

  // The Z view: drag the point, double-click to put it.
  const at = (e) => [Math.floor(e.offsetX), Math.floor(e.offsetY)];
  zCanvas.addEventListener("pointerdown", (e) => {
    if (e.button !== 0) return;
    const [x, y] = at(e);
    if (!M._abb_hits_point(x, y)) return;
    zCanvas.setPointerCapture(e.pointerId);
    draw(M._abb_press(x, y));
  });
  zCanvas.addEventListener("pointermove", (e) => {
    const [x, y] = at(e);
    if (M._abb_dragging()) {
      draw(M._abb_drag(x, y));
    } else {
      zCanvas.classList.toggle("overpoint", M._abb_hits_point(x, y) !== 0);
    }
  });
  const release = (e) => {
    if (!M._abb_dragging()) return;
    const [x, y] = at(e);
    draw(M._abb_release(x, y));
  };
  zCanvas.addEventListener("pointerup", release);
  zCanvas.addEventListener("pointercancel", release);
  zCanvas.addEventListener("dblclick", (e) => draw(M._abb_double_click(...at(e))));

  // The W view: drag to pan, the wheel zooms about the cursor (120 per notch).
  let panning = false;
  wCanvas.addEventListener("pointerdown", (e) => {
    if (e.button !== 0) return;
    wCanvas.setPointerCapture(e.pointerId);
    panning = true;
    wCanvas.classList.add("panning");
    draw(M._abb_pan_press(...at(e)));
  });
  wCanvas.addEventListener("pointermove", (e) => {
    if (panning) draw(M._abb_pan_move(...at(e)));
  });
  const panEnd = (e) => {
    if (!panning) return;
    panning = false;
    wCanvas.classList.remove("panning");
    draw(M._abb_pan_release(...at(e)));
  };
  wCanvas.addEventListener("pointerup", panEnd);
  wCanvas.addEventListener("pointercancel", panEnd);
  wCanvas.addEventListener("wheel", (e) => {
    e.preventDefault();
    const perUnit = e.deltaMode === 1 ? 40 : e.deltaMode === 2 ? 120 : 1.2;
    const angle = Math.round(-e.deltaY * perUnit);
    if (angle !== 0) draw(M._abb_wheel(angle, ...at(e)));
  }, { passive: false });

  // Keys: F2 the readout, Ctrl+M the point back to the centre, Ctrl+Z / Ctrl+Y undo and redo.
  document.addEventListener("keydown", (e) => {
    if (e.key === "F2") {
      e.preventDefault();
      draw(M._abb_set_option(3, M._abb_option(3) ? 0 : 1));
    } else if (e.ctrlKey && e.key.toLowerCase() === "m") {
      e.preventDefault();
      draw(M._abb_centre());
    } else if (e.ctrlKey && e.key.toLowerCase() === "z" && e.target !== formula) {
      e.preventDefault();
      draw(M._abb_undo());
      showControls();
    } else if (e.ctrlKey && e.key.toLowerCase() === "y" && e.target !== formula) {
      e.preventDefault();
      draw(M._abb_redo());
      showControls();
    }
  });

  // The simulation: one tick every 20 ms while it runs; a tick waits for its frame, so
  // the ticks come later when a drawing takes longer.
  const motion = () => Number(document.querySelector("input[name=motion]:checked").value);
  let timer = null;
  function tick() {
    const started = performance.now();
    timer = true;  // a tick under way
    draw(M._abb_tick(motion())).then(() => {
      if (timer !== true) return;  // stopped meanwhile
      timer = M._abb_simulating() ? setTimeout(tick, Math.max(0, 20 - (performance.now() - started))) : null;
    });
  }
  function simulate(on) {
    M._abb_set_simulating(on ? 1 : 0);
    $("simulation").textContent = on ? "Abbruch" : "Simulation";
    if (on && timer === null) timer = setTimeout(tick, 20);
    if (!on && timer !== null) {
      if (timer !== true) clearTimeout(timer);
      timer = null;
    }
    saveStateSoon();
  }
  $("simulation").addEventListener("click", () => simulate(!M._abb_simulating()));

  // The state in the fragment: written a moment after the last change, read at start and
  // when the fragment is changed by hand.
  let saveTimer = null;
  let written = "";
  function saveStateSoon() {
    clearTimeout(saveTimer);
    saveTimer = setTimeout(() => {
      written = "#" + encodeURIComponent(text(M._abb_state(motion())));
      if (location.hash !== written) history.replaceState(null, "", written);
    }, 300);
  }
  function openState() {
    if (location.hash.length <= 1 || location.hash === written) return false;
    let lesson;
    try {
      lesson = decodeURIComponent(location.hash.slice(1));
    } catch {
      return false;
    }
    const views = withBytes(utf8(lesson), (p) => M._abb_apply_state(p));
    const refused = text(M._abb_message());
    if (refused) {
      $("boxText").textContent = refused;
      box.showModal();
      return false;
    }
    const m = document.querySelector(`input[name=motion][value="${M._abb_state_motion()}"]`);
    if (m) m.checked = true;
    showControls();
    draw(views | 3);
    simulate(M._abb_simulating() !== 0);
    return true;
  }
  window.addEventListener("hashchange", openState);

  const page = {
    M, $, zCanvas, wCanvas, formula, box, timings,
    draw, showControls, withBytes, drawing,
    setWorkers: (n) => drawing.setWorkers(n), latin1, utf8, text, motion, simulate, saveStateSoon, openState,
    onShow: [],
    // A text of the page in the page's language; German is the source.
    tr: (german) => german,
    // A message in the page's box (a refused file, say).
    say(message) {
      $("boxText").textContent = message;
      if (!box.open) box.showModal();
    },
  };

  M._abb_start(zCanvas.width, zCanvas.height);
  for (const extend of window.abbExtensions || []) extend(page);
  showControls();
  if (!openState()) draw(3);
  await drawing.idle();  // the first picture is shown
  $("loading").hidden = true;
  // For tests and the curious: the module and the drawing.
  window.abb = { module: M, draw, showControls, drawing, setWorkers: drawing.setWorkers };
  // Resolves when no drawing is under way (for tests).
  window.abbIdle = () => drawing.idle();
  window.abbReady = true;
  // Offline: the service worker keeps the site's files once they were loaded.
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("service worker:", e.message));
  }
})().catch((e) => {
  console.error(e);
  document.getElementById("loading").textContent = "Fehler: " + e;
});
