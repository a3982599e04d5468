// The page: both views on canvases from the model's RGBA pictures (abbildungen.wasm), the
// controls of the window's panel, the mouse and two fingers on both views, the simulation
// at the model's tick (20 ms), and the whole state in the URL's fragment (a lesson's text). The W
// view's samples are mapped by Web Workers (drawing.js; "?workers=0" in the address maps
// them here, as before), and a service worker (sw.js) keeps the page for offline use.
// More of the page lives in other scripts that index.html loads before this one: each
// pushes a function onto window.abbExtensions, which is called with `page` (the module
// and this script's helpers) before the first drawing; page.onShow holds functions that
// bring their controls up to the model's state, called by showControls.
"use strict";

// The page's texts in its language (language.js), once the module is there.
let tr = (german) => german;

(async function main() {
  // One compiled module for the page's instance and its drawing workers' instances.
  const wasm = await AbbDrawing.compile("abbildungen.wasm");
  const M = await createAbbildungen(wasm ? {
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(wasm, imports).then((instance) => done(instance, wasm));
      return {};
    },
  } : {});
  const language = window.abbLanguage(M);
  tr = language.tr;
  language.translate(document.documentElement);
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
    // Straight from the module's memory: putImageData copies it once.
    const pixels = new Uint8ClampedArray(M.HEAPU8.buffer, at, width * height * 4);
    canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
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
    // In the corner of the W view the model chose (away from the point's image).
    readout.style.left = r.left ? "4px" : "";
    readout.style.right = r.left ? "" : "4px";
    readout.style.top = r.top ? "4px" : "";
    readout.style.bottom = r.top ? "" : "32px";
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
    label.append(radio, " " + text(M._abb_figure_name(i)));  // in the page's language already
    label.translate = false;
    figures.append(label);
  }
  const options = [$("optPoint"), $("optAxes"), $("optRays")];
  function showControls() {
    formula.value = text(M._abb_formula());
    const figure = M._abb_figure();
    for (const radio of figures.querySelectorAll("input")) radio.checked = Number(radio.value) === figure;
    options.forEach((box, i) => (box.checked = M._abb_option(i) !== 0));
    $("dx").value = M._abb_dx();
    $("simulation").textContent = M._abb_simulating() ? tr("Abbruch") : tr("Simulation");
    for (const show of page.onShow) show();
  }

  // The field shows the formula as the model holds it: its letters capitals, characters
  // beyond Latin-1 dropped (as the window's field has them), the cursor where it was.
  formula.addEventListener("input", () => {
    const typed = formula.value;
    const kept = typed.replace(/[^\u0000-\u00ff]/gu, "");
    withBytes(latin1(kept), (at) => M._abb_set_formula(at));
    const shown = text(M._abb_formula());
    if (shown === typed) return;
    const dropped = typed.slice(0, formula.selectionEnd).replace(/[^\u0000-\u00ff]/gu, "").length;
    formula.value = shown;
    formula.setSelectionRange(dropped, dropped);
  });
  // Up and Down walk the formulas drawn (the model keeps them); Enter is the command
  // table's „Darstellung".
  formula.addEventListener("keydown", (e) => {
    const walk = e.key === "ArrowUp" || e.key === "ArrowDown";
    if (walk && !e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey) {
      e.preventDefault();
      if (M._abb_formula_walk(e.key === "ArrowUp" ? 1 : 0)) formula.value = text(M._abb_formula());
    }
  });
  $("darstellung").addEventListener("click", () => draw(M._abb_redraw()));
  options.forEach((box, i) => box.addEventListener("change", () => draw(M._abb_set_option(i, box.checked ? 1 : 0))));
  // dx within the model's bounds; a text that is no number leaves it as it is.
  const dxMin = M._abb_dx_bound(0);
  const dxMax = M._abb_dx_bound(1);
  $("dx").min = dxMin;
  $("dx").max = dxMax;
  $("dx").addEventListener("change", (e) => {
    const typed = Math.round(Number(e.target.value));
    if (e.target.value.trim() !== "" && Number.isFinite(typed)) draw(M._abb_set_dx(Math.min(dxMax, Math.max(dxMin, typed))));
    e.target.value = M._abb_dx();
  });
  $("zoomIn").addEventListener("click", () => draw(M._abb_zoom(1)));
  $("zoomReset").addEventListener("click", () => draw(M._abb_zoom(0)));
  $("zoomOut").addEventListener("click", () => draw(M._abb_zoom(-1)));
  $("zoomFit").addEventListener("click", () => draw(M._abb_fit()));

  // The Z view: the model decides what a button does (webzmouse.cpp): the middle button or
  // Ctrl with the left one pans, Shift with the left one draws a curve, in the polyline
  // mode (Ctrl+Shift+L) a click adds a vertex; otherwise the left button drags the point
  // and a double click puts it. The answer: the views to draw anew (bits 0, 1), pictures
  // of a growing curve to paint at once (4 Z, 8 W), a curve ended (16), the cursor (bits 8-11).
  const at = (e) => [Math.floor(e.offsetX), Math.floor(e.offsetY)];
  const modifiers = (e) => (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0);
  const cursors = ["", "default", "pointer", "grabbing", "crosshair"];
  function zAnswer(answer) {
    if (answer & 4) paint(0, zCanvas);
    if (answer & 8) paint(1, wCanvas);
    draw(answer & 3);
    if (answer & 16) {
      showControls();  // an own figure checks none of the six
      const refused = text(M._abb_curve_refused());
      if (refused) page.say(refused);
    }
    const cursor = cursors[(answer >> 8) & 15];
    if (cursor) zCanvas.style.cursor = cursor;
  }
  let zButton = -1;  // the button pressed on the Z view; a cancelled pointer releases it
  zCanvas.addEventListener("pointerdown", (e) => {
    if (e.button === 1) e.preventDefault();  // the middle button pans, never scrolls
    zButton = e.button;
    zCanvas.setPointerCapture(e.pointerId);
    zAnswer(M._abb_z_press(...at(e), e.button, modifiers(e)));
  });
  zCanvas.addEventListener("pointermove", (e) => zAnswer(M._abb_z_move(...at(e))));
  const zRelease = (e) => {
    const button = e.button >= 0 ? e.button : zButton;
    zButton = -1;
    zAnswer(M._abb_z_release(...at(e), button));
  };
  zCanvas.addEventListener("pointerup", zRelease);
  zCanvas.addEventListener("pointercancel", zRelease);
  zCanvas.addEventListener("dblclick", (e) => zAnswer(M._abb_z_double_click(...at(e), e.button, modifiers(e))));
  // Eighths of a degree, 120 per notch, as the desktop's wheel. The notches of a burst (over
  // either view) are one step of undo, until the wheel rests as long as the model says.
  const wheelAngle = (e) => Math.round(-e.deltaY * (e.deltaMode === 1 ? 40 : e.deltaMode === 2 ? 120 : 1.2));
  const wheelPause = M._abb_wheel_pause();
  let wheelTimer = null;
  function wheeled(views) {
    clearTimeout(wheelTimer);
    wheelTimer = setTimeout(() => M._abb_end_wheel_burst(), wheelPause);
    draw(views);
  }
  zCanvas.addEventListener("wheel", (e) => {
    e.preventDefault();
    const angle = wheelAngle(e);
    if (angle !== 0) wheeled(M._abb_z_wheel(angle, ...at(e)));
  }, { passive: false });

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
    const angle = wheelAngle(e);
    if (angle !== 0) wheeled(M._abb_wheel(angle, ...at(e)));
  }, { passive: false });

  // What the page does for the commands of the table (menu.js builds the menu bar and the
  // keys from it; the other scripts add theirs). `key`: whether the page takes the command's
  // keys, or for which key events. Enter ends a polyline under way, else draws the formula
  // (the model decides), in the formula field or outside the fields; Esc drops a polyline;
  // Ctrl+Z and Ctrl+Y in the formula field are the field's own.
  const outsideFields = (e) => e.target === document.body || e.target === zCanvas || e.target === wCanvas;
  const notInFormula = (e) => e.target !== formula;
  const undoRedo = (views) => {
    draw(views);
    showControls();
  };
  const commands = {
    "function.draw": { run: () => zAnswer(M._abb_z_key(0)), key: (e) => e.target === formula || outsideFields(e) },
    "figure.dropPolyline": { run: () => zAnswer(M._abb_z_key(1)), key: () => !box.open },
    "figure.endPolyline": { run: () => zAnswer(M._abb_z_key(0)) },
    "figure.polyline": {
      run: () => {
        draw(M._abb_set_polyline_mode(M._abb_polyline_mode() ? 0 : 1));
        zCanvas.style.cursor = M._abb_polyline_mode() ? "crosshair" : "default";
      },
      key: true,
    },
    "view.fit": { run: () => $("zoomFit").click(), key: true },
    "view.zoomIn": { run: () => $("zoomIn").click() },
    "view.zoomOut": { run: () => $("zoomOut").click() },
    "view.zoomReset": { run: () => $("zoomReset").click() },
    "edit.centrePoint": { run: () => draw(M._abb_centre()), key: true },
    "edit.undo": { run: () => undoRedo(M._abb_undo()), key: notInFormula },
    "edit.redo": { run: () => undoRedo(M._abb_redo()), key: notInFormula },
  };

  // The simulation: one tick every 20 ms (the model's interval) while it runs; a tick waits
  // for its frame, so the ticks come later when a drawing takes longer. The model moves the
  // point in the direction chosen.
  const tickInterval = M._abb_tick_interval();
  const motion = () => Number(document.querySelector("input[name=motion]:checked").value);
  let timer = null;
  function tick() {
    const started = performance.now();
    timer = true;  // a tick under way
    draw(M._abb_tick(motion())).then(() => {
      if (timer !== true) return;  // stopped meanwhile
      timer = M._abb_simulating() ? setTimeout(tick, Math.max(0, tickInterval - (performance.now() - started))) : null;
    });
  }
  function simulate(on) {
    M._abb_set_simulating(on ? 1 : 0);
    $("simulation").textContent = on ? tr("Abbruch") : tr("Simulation");
    if (on && timer === null) timer = setTimeout(tick, tickInterval);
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
      // Not percent-encoded text: cut off or garbled on its way.
      $("boxText").textContent = tr("Die Adresse enthält hinter „#“ keine lesbare Lektion.");
      if (!box.open) box.showModal();
      return false;
    }
    return showOpened(withBytes(utf8(lesson), (p) => M._abb_apply_state(p)));
  }
  // Shows what the module answered to a lesson or an example opened: its message in the
  // box when it was refused (nothing changed), else its direction, the controls, both
  // views and the simulation running or not. True when it was opened.
  function showOpened(views) {
    const refused = text(M._abb_message());
    if (refused) {
      say(refused);
      return false;
    }
    const m = document.querySelector(`input[name=motion][value="${M._abb_state_motion()}"]`);
    if (m) m.checked = true;
    showControls();
    draw(views | 3);
    simulate(M._abb_simulating() !== 0);
    return true;
  }
  // A message in the page's box (a refused file, say).
  function say(message) {
    $("boxText").textContent = message;
    if (!box.open) box.showModal();
  }
  window.addEventListener("hashchange", openState);

  const page = {
    M, $, zCanvas, wCanvas, formula, box, timings,
    draw, showControls, withBytes, drawing, commands, tickInterval,
    setWorkers: (n) => drawing.setWorkers(n), latin1, utf8, text, motion, simulate, saveStateSoon, openState,
    onShow: [],
    // The page's language ("de" or "en"), a text of the page in it (German is the source;
    // with a count n its form for n, "%n" filled), and the static texts under an element
    // in it (for HTML made later); see language.js. A module of its own (a Web Worker's)
    // takes the same language with M._abb_set_language(page.lang) before its first text.
    lang: language.lang,
    tr,
    translate: language.translate,
    // A message in the page's box; what an opened lesson or example answered, shown.
    say,
    showOpened,
  };

  M._abb_start(zCanvas.width, zCanvas.height);
  for (const extend of window.abbExtensions || []) extend(page);
  showControls();
  if (!openState()) draw(3);
  await drawing.idle();  // the first picture is shown
  $("loading").hidden = true;
  // For tests and the curious: the module and the drawing.
  window.abb = { module: M, draw, showControls, language, drawing, setWorkers: drawing.setWorkers };
  // Resolves when no drawing is under way (for tests).
  window.abbIdle = () => drawing.idle();
  window.abbReady = true;
  // Offline: the service worker keeps the site's files once they were loaded.
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("service worker:", e.message));
  }
})().catch((e) => {
  console.error(e);
  document.getElementById("loading").textContent = tr("Fehler: %1").replace("%1", () => String(e));
});
