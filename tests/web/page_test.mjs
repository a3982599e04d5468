// The page in headless Chromium (Debian's, no browser downloaded), as a German browser
// has it: it loads with no console error, its start picture is the desktop's pixel for pixel, "FOO(Z)" shows the
// fault band and tints the field, "sin(z)" draws SIN(Z), Up and Down in the formula field
// walk the formulas drawn, a burst of the wheel is one step of undo, a drag of the point moves the point's image, the
// simulation moves the point, the address's fragment gives the state back, and Shift, Ctrl
// and the wheel on the Z view draw a curve, pan and zoom it, and a polyline is drawn
// click by click. The W view drawn by the workers is the one drawn on the main thread
// (pixels, band, box, readout), a newer drawing abandons an older one for good, two
// fingers zoom the views, and once loaded the page opens offline.
// Prints the figures: transfer size, time to the first picture, redraw of SIN(Z) at dx 1.
//   node page_test.mjs SITE_DIR [DESKTOP_DIR]
// DESKTOP_DIR holds z.rgba and w.rgba from desktoppicture; without it the picture is
// compared with nothing and that check is skipped.
import fs from "node:fs";
import path from "node:path";
import { checks, launch, serve } from "./harness.mjs";

const [site, desktop] = process.argv.slice(2);
if (!site) {
  console.error("usage: node page_test.mjs SITE_DIR [DESKTOP_DIR]");
  process.exit(2);
}

const server = await serve(site);
const url = server.url;
const { browser, close: closeBrowser } = await launch();
const { check, failures } = checks();

// The page as a German browser has it (a headless Chromium asks for English otherwise).
async function germanPage() {
  const p = await browser.newPage();
  await p.evaluateOnNewDocument(() => Object.defineProperty(navigator, "languages", { get: () => ["de-DE", "de"] }));
  return p;
}

try {
  const page = await germanPage();
  await page.setViewport({ width: 1100, height: 800 });
  const errors = [];
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(e.message));
  // A request the page stopped itself (a drawing worker ended while it loaded) is no failure.
  page.on("requestfailed", (r) => {
    if (r.failure()?.errorText !== "net::ERR_ABORTED") errors.push(`request failed: ${r.url()} (${r.failure()?.errorText})`);
  });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction("window.abbReady === true", { timeout: 60000 });
  const firstPicture = await page.evaluate(() => window.abbTimings.firstPicture);
  const pageBytes = server.bytes;
  check("the page loads without console errors", errors.length === 0, errors.join(" | "));
  // Drawings are finished asynchronously (by the workers): wait for them before looking.
  const idle = () => page.evaluate(() => window.abbIdle());

  // A canvas's pixels, RGBA.
  const pixelsOf = async (id, on = page) => {
    const b64 = await on.evaluate((id) => {
      const c = document.getElementById(id);
      const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let s = "";
      for (let i = 0; i < data.length; i += 0x8000) s += String.fromCharCode(...data.subarray(i, i + 0x8000));
      return JSON.stringify([c.width, c.height, btoa(s)]);
    }, id);
    const [width, height, data] = JSON.parse(b64);
    return { width, height, data: Buffer.from(data, "base64") };
  };

  if (desktop) {
    for (const [view, id] of [["z", "zcanvas"], ["w", "wcanvas"]]) {
      const file = fs.readFileSync(path.join(desktop, `${view}.rgba`));
      const width = file.readUInt32LE(0);
      const height = file.readUInt32LE(4);
      const page_ = await pixelsOf(id);
      let differing = 0;
      if (page_.width !== width || page_.height !== height) {
        differing = -1;
      } else {
        for (let i = 0; i < width * height * 4; i += 4) {
          if (file[8 + i] !== page_.data[i] || file[9 + i] !== page_.data[i + 1] || file[10 + i] !== page_.data[i + 2]) differing++;
        }
      }
      check(`the start picture's ${view.toUpperCase()} view is the desktop's`, differing === 0,
            differing < 0 ? `size ${page_.width} x ${page_.height}, desktop ${width} x ${height}` : `${differing} pixels differ`);
    }
    // The figure "Halbkreis": its arcs as the desktop draws them.
    const file = fs.readFileSync(path.join(desktop, "z-halbkreis.rgba"));
    const width = file.readUInt32LE(0);
    const height = file.readUInt32LE(4);
    const before = await page.evaluate(() => window.abbTimings.draws);
    await page.click("#figure-halbkreis");
    await page.waitForFunction((n) => window.abbTimings.draws > n, { timeout: 60000 }, before);
    const half = await pixelsOf("zcanvas");
    let differing = 0;
    if (half.width !== width || half.height !== height) {
      differing = -1;
    } else {
      for (let i = 0; i < width * height * 4; i += 4) {
        if (file[8 + i] !== half.data[i] || file[9 + i] !== half.data[i + 1] || file[10 + i] !== half.data[i + 2]) differing++;
      }
    }
    check("the figure Halbkreis's Z view is the desktop's", differing === 0,
          differing < 0 ? `size ${half.width} x ${half.height}, desktop ${width} x ${height}` : `${differing} pixels differ`);
    const back = await page.evaluate(() => window.abbTimings.draws);
    await page.click("#figure-kreis");
    await page.waitForFunction((n) => window.abbTimings.draws > n, { timeout: 60000 }, back);
  } else {
    console.log("skip the start picture against the desktop's (no DESKTOP_DIR)");
  }

  // A fault of the text: the band says so and the field is tinted.
  await page.click("#formula", { clickCount: 3 });
  await page.keyboard.type("FOO(Z)");
  await page.keyboard.press("Enter");
  await idle();
  const fault = await page.evaluate(() => ({
    shown: !document.getElementById("band").hidden,
    text: document.getElementById("band").textContent,
    tinted: document.getElementById("formula").classList.contains("fault"),
  }));
  check("FOO(Z) shows the fault band", fault.shown && fault.text.includes("FOO"), JSON.stringify(fault.text));
  check("FOO(Z) tints the formula field", fault.tinted);
  await page.click("#formula", { clickCount: 3 });
  await page.keyboard.type("SIN(Z)");
  await page.keyboard.press("Enter");
  await idle();
  const cleared = await page.evaluate(() => document.getElementById("band").hidden &&
    !document.getElementById("formula").classList.contains("fault"));
  check("SIN(Z) again clears band and tint", cleared);

  // The model's capitals: "sin(z)" typed is SIN(Z) in the field and in the drawing.
  const wSin = await pixelsOf("wcanvas");
  for (const typed of ["z^2", "sin(z)"]) {
    await page.click("#formula", { clickCount: 3 });
    await page.keyboard.type(typed);
    await page.keyboard.press("Enter");
    await idle();
  }
  const lower = await page.evaluate(() => ({
    field: document.getElementById("formula").value,
    model: window.abb.module.UTF8ToString(window.abb.module._abb_formula()),
    band: !document.getElementById("band").hidden,
  }));
  check("sin(z) typed draws SIN(Z)", lower.field === "SIN(Z)" && lower.model === "SIN(Z)" && !lower.band &&
        (await pixelsOf("wcanvas")).data.equals(wSin.data), JSON.stringify(lower));

  // Up and Down in the formula field walk the formulas drawn; Down past the newest gives
  // back the text typed.
  await page.click("#formula", { clickCount: 3 });
  await page.keyboard.type("ln");
  const walked = [];
  for (const key of ["ArrowUp", "ArrowUp", "ArrowUp", "ArrowDown", "ArrowDown", "ArrowDown"]) {
    await page.keyboard.press(key);
    walked.push(await page.evaluate(() => document.getElementById("formula").value + "=" +
      window.abb.module.UTF8ToString(window.abb.module._abb_formula())));
  }
  check("Up and Down walk the formulas drawn",
        JSON.stringify(walked) === JSON.stringify(["SIN(Z)=SIN(Z)", "Z^2=Z^2", "SIN(Z)=SIN(Z)", "Z^2=Z^2", "SIN(Z)=SIN(Z)", "LN=LN"]),
        JSON.stringify(walked));
  await page.click("#formula", { clickCount: 3 });
  await page.keyboard.type("SIN(Z)");

  // The yellow disc of the point and of its image: the centre of its pixels.
  const yellowCentre = async (id) => {
    const p = await pixelsOf(id);
    let n = 0, sx = 0, sy = 0;
    for (let i = 0; i < p.width * p.height; i++) {
      if (p.data[4 * i] === 255 && p.data[4 * i + 1] === 255 && p.data[4 * i + 2] === 0) {
        n++;
        sx += i % p.width;
        sy += Math.floor(i / p.width);
      }
    }
    return n ? [sx / n, sy / n] : null;
  };
  const zBefore = await yellowCentre("zcanvas");
  const wBefore = await yellowCentre("wcanvas");
  const box = await (await page.$("#zcanvas")).boundingBox();
  const start = [box.x + Math.round(zBefore[0]), box.y + Math.round(zBefore[1])];
  await page.mouse.move(...start);
  await page.mouse.down();
  for (let k = 1; k <= 5; k++) await page.mouse.move(start[0] + 12 * k, start[1] - 8 * k);
  await page.mouse.up();
  await idle();
  const zAfter = await yellowCentre("zcanvas");
  const wAfter = await yellowCentre("wcanvas");
  const moved = (a, b) => a && b && Math.hypot(a[0] - b[0], a[1] - b[1]);
  check("a drag moves the point", Math.abs(moved(zBefore, zAfter) - Math.hypot(60, 40)) < 2,
        `by ${moved(zBefore, zAfter)?.toFixed(1)} px`);
  check("a drag moves the point's image", moved(wBefore, wAfter) > 5, `by ${moved(wBefore, wAfter)?.toFixed(1)} px`);

  // F2: the values at the point in the W view, and away again.
  await page.keyboard.press("F2");
  await idle();
  const readout = await page.$eval("#readout", (r) => (r.hidden ? "" : r.textContent));
  await page.keyboard.press("F2");
  const readoutGone = await page.$eval("#readout", (r) => r.hidden);
  check("F2 shows the values at the point and hides them", readout.includes("F(z)") && readoutGone, JSON.stringify(readout));

  // The simulation moves the point tick by tick, and stops.
  const point = () => page.evaluate(() => [window.abb.module._abb_point(0), window.abb.module._abb_point(1)]);
  const beforeRun = await point();
  const draws = await page.evaluate(() => window.abbTimings.draws);
  await page.click("#simulation");
  await page.waitForFunction((n) => window.abbTimings.draws >= n + 5, { timeout: 60000 }, draws);
  await page.click("#simulation");
  await idle();
  const afterRun = await point();
  const label = await page.$eval("#simulation", (b) => b.textContent);
  check("the simulation moves the point and stops", afterRun[0] !== beforeRun[0] && label === "Simulation",
        `from ${beforeRun} to ${afterRun}`);

  // The state in the address: the same address in a new page gives the same formula,
  // figure, dx and point.
  await page.click("#figure-quadrat");
  await page.click("#formula", { clickCount: 3 });
  await page.keyboard.type("Z^2");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => decodeURIComponent(location.hash).includes("Z^2"), { timeout: 10000 });
  const address = page.url();
  const state = await point();
  const again = await germanPage();
  again.on("pageerror", (e) => errors.push(e.message));
  await again.goto(address, { waitUntil: "load" });
  await again.waitForFunction("window.abbReady === true", { timeout: 60000 });
  const restored = await again.evaluate(() => ({
    formula: document.getElementById("formula").value,
    figure: document.querySelector("input[name=figure]:checked")?.id,
    point: [window.abb.module._abb_point(0), window.abb.module._abb_point(1)],
  }));
  check("the address's fragment restores the state", restored.formula === "Z^2" && restored.figure === "figure-quadrat" &&
        restored.point[0] === state[0] && restored.point[1] === state[1], JSON.stringify(restored));
  await again.close();

  // A malformed or hostile fragment gives the start picture (and a message for a text
  // that is no lesson), never a broken page; the start picture is that of a bare address.
  const opened = async (address) => {
    const p = await germanPage();
    p.on("pageerror", (e) => errors.push(e.message));
    await p.goto(address, { waitUntil: "load" });
    await p.waitForFunction("window.abbReady === true", { timeout: 60000 });
    await p.evaluate(() => window.abbIdle());
    return p;
  };
  const bare = await opened(url);
  const startW = await pixelsOf("wcanvas", bare);
  await bare.close();
  const errorsBefore = errors.length;
  for (const [fragment, message] of [["%E0%A4%A", true], [encodeURIComponent("{kein JSON"), true],
                                     [encodeURIComponent('{"version": 99}'), true],
                                     [encodeURIComponent('{"version": 1, "dx": 1e999}'), true]]) {
    const p = await opened(url + "#" + fragment);
    const shown = await p.evaluate(() => ({
      box: document.getElementById("box").open ? document.getElementById("boxText").textContent : "",
      formula: document.getElementById("formula").value,
    }));
    const same = (await pixelsOf("wcanvas", p)).data.equals(startW.data);
    check(`the fragment #${fragment.slice(0, 30)} gives the start picture${message ? " and a message" : ""}`,
          same && shown.formula === "SIN(Z)" && (shown.box !== "") === message, JSON.stringify(shown.box));
    await p.close();
  }
  check("no console errors from those fragments", errors.length === errorsBefore, errors.slice(errorsBefore).join(" | "));

  // The wheel over the W view zooms it about the cursor and leaves the Z view.
  const wBeforeWheel = await pixelsOf("wcanvas");
  const zBeforeWWheel = await pixelsOf("zcanvas");
  const wBox = await (await page.$("#wcanvas")).boundingBox();
  await page.mouse.move(wBox.x + 300, wBox.y + 200);
  await page.mouse.wheel({ deltaY: -100 });
  await idle();
  check("the wheel zooms the W view and leaves the Z view",
        !(await pixelsOf("wcanvas")).data.equals(wBeforeWheel.data) && (await pixelsOf("zcanvas")).data.equals(zBeforeWWheel.data));
  await page.click("#zoomReset");
  await idle();

  // Notches of the wheel in a burst are one step of undo; a pause ends the burst.
  const wScale = () => page.evaluate(() => JSON.stringify(JSON.parse(window.abb.module.UTF8ToString(window.abb.module._abb_state(0))).w_view));
  const pause = () => new Promise((resolve) => setTimeout(resolve, 800));
  const beforeBurst = await wScale();
  await page.mouse.move(wBox.x + 300, wBox.y + 200);
  for (let k = 0; k < 3; k++) await page.mouse.wheel({ deltaY: -100 });
  await idle();
  await pause();
  const afterBurst = await wScale();
  await page.mouse.wheel({ deltaY: -100 });
  await idle();
  await page.evaluate(() => document.activeElement.blur());
  const undone = [];
  for (let k = 0; k < 2; k++) {
    await page.keyboard.down("Control");
    await page.keyboard.press("z");
    await page.keyboard.up("Control");
    await idle();
    undone.push(await wScale());
  }
  check("a burst of the wheel is one step of undo, a pause ends it",
        afterBurst !== beforeBurst && undone[0] === afterBurst && undone[1] === beforeBurst,
        JSON.stringify({ beforeBurst, afterBurst, undone }));

  // Redraw of SIN(Z) at dx 1: dx 2 and 1 in turn, each a new mapping of the figure.
  await page.click("#figure-kreis");
  await page.click("#formula", { clickCount: 3 });
  await page.keyboard.type("SIN(Z)");
  await page.keyboard.press("Enter");
  await idle();
  const redraws = await page.evaluate(async () => {
    const dx = document.getElementById("dx");
    const times = [];
    for (let k = 0; k < 6; k++) {
      dx.value = k % 2 ? "2" : "1";
      dx.dispatchEvent(new Event("change"));
      await window.abbIdle();
      if (k % 2 === 0) times.push(window.abbTimings.lastDraw);
    }
    return times.sort((a, b) => a - b);
  });
  // dx within the model's bounds: the field's own and a value beyond them.
  const dxBounds = await page.evaluate(async () => {
    const dx = document.getElementById("dx");
    const shown = [dx.min, dx.max];
    for (const typed of ["99", "0", "5"]) {
      dx.value = typed;
      dx.dispatchEvent(new Event("change"));
      await window.abbIdle();
      shown.push(dx.value + "=" + window.abb.module._abb_dx());
    }
    return shown;
  });
  check("dx keeps to the model's bounds", JSON.stringify(dxBounds) === JSON.stringify(["1", "25", "25=25", "1=1", "5=5"]),
        JSON.stringify(dxBounds));
  // The Z view's mouse as the model routes it: Shift and the left button draw a curve (an
  // own figure, its image in the W view); Ctrl and the left button pan the Z view (the
  // point moves with the plane, the W view stays); the wheel zooms the Z view alone.
  const zBox = await (await page.$("#zcanvas")).boundingBox();
  const zAt = (x, y) => [zBox.x + x, zBox.y + y];
  const samePixels = (a, b) => a.width === b.width && a.height === b.height && a.data.equals(b.data);
  const wBeforeCurve = await pixelsOf("wcanvas");
  await page.keyboard.down("Shift");
  await page.mouse.move(...zAt(300, 120));
  await page.mouse.down();
  for (let k = 1; k <= 6; k++) await page.mouse.move(...zAt(300 + 10 * k, 120 + 6 * k));
  await page.mouse.up();
  await page.keyboard.up("Shift");
  await idle();
  const curve = await page.evaluate(() => ({
    figure: window.abb.module._abb_figure(),
    checked: document.querySelectorAll("input[name=figure]:checked").length,
  }));
  check("Shift+drag on the Z view makes an own figure", curve.figure === -1 && curve.checked === 0, JSON.stringify(curve));
  check("Shift+drag on the Z view changes the W picture", !samePixels(wBeforeCurve, await pixelsOf("wcanvas")));

  const zBeforePan = await yellowCentre("zcanvas");
  const wBeforePan = await pixelsOf("wcanvas");
  await page.keyboard.down("Control");
  await page.mouse.move(...zAt(100, 500));
  await page.mouse.down();
  for (let k = 1; k <= 4; k++) await page.mouse.move(...zAt(100 + 10 * k, 500 + 5 * k));
  await page.mouse.up();
  await page.keyboard.up("Control");
  await idle();
  const zAfterPan = await yellowCentre("zcanvas");
  const panned = zBeforePan && zAfterPan && [zAfterPan[0] - zBeforePan[0], zAfterPan[1] - zBeforePan[1]];
  check("Ctrl+drag pans the Z view with the point", panned && Math.abs(panned[0] - 40) < 1 && Math.abs(panned[1] - 20) < 1,
        JSON.stringify(panned));
  check("Ctrl+drag leaves the W view", samePixels(wBeforePan, await pixelsOf("wcanvas")));

  const zBeforeWheel = await pixelsOf("zcanvas");
  const drawsBeforeWheel = await page.evaluate(() => window.abbTimings.draws);
  await page.mouse.move(...zAt(251, 311));
  await page.mouse.wheel({ deltaY: -100 });
  await page.waitForFunction((n) => window.abbTimings.draws > n, { timeout: 10000 }, drawsBeforeWheel);
  await idle();
  check("the wheel zooms the Z view and leaves the W view",
        !samePixels(zBeforeWheel, await pixelsOf("zcanvas")) && samePixels(wBeforePan, await pixelsOf("wcanvas")));

  // The polyline mode: clicks add vertices, Esc drops them, Enter makes them a piece.
  const polyline = async () => {
    for (const [x, y] of [[80, 80], [140, 90], [150, 160]]) await page.mouse.click(...zAt(x, y));
  };
  await page.keyboard.down("Control");
  await page.keyboard.down("Shift");
  await page.keyboard.press("KeyL");
  await page.keyboard.up("Shift");
  await page.keyboard.up("Control");
  // The own figure is sampled along the Z view, which the wheel zoomed: its W image anew.
  await page.evaluate(() => window.abb.draw(3));
  const wBeforePolyline = await pixelsOf("wcanvas");
  await polyline();
  await idle();
  await page.keyboard.press("Escape");
  await idle();
  check("Esc drops a polyline", samePixels(wBeforePolyline, await pixelsOf("wcanvas")));
  await polyline();
  await page.keyboard.press("Enter");
  await idle();
  const polylineMode = await page.evaluate(() => window.abb.module._abb_polyline_mode());
  check("Enter makes a polyline a piece of the figure",
        polylineMode === 1 && !samePixels(wBeforePolyline, await pixelsOf("wcanvas")));

  // „Einpassen" (Ctrl+E) scales the W view to the figure's image; once more changes nothing.
  const wBeforeFit = await pixelsOf("wcanvas");
  await page.click("#zoomFit");
  await idle();
  const wFitted = await pixelsOf("wcanvas");
  await page.keyboard.down("Control");
  await page.keyboard.press("e");
  await page.keyboard.up("Control");
  await idle();
  check("Einpassen fits the W view, Ctrl+E once more changes nothing",
        !samePixels(wBeforeFit, wFitted) && samePixels(wFitted, await pixelsOf("wcanvas")));

  // The workers' W view is the main thread's: pixels, band, box and readout, for formulas
  // cheap and dear, failing part way through the figure, and reading Q. Each is drawn
  // after "Z", so that the figure's samples are all mapped anew.
  const sameness = await page.evaluate(async (cases) => {
    const { module: M, drawing } = window.abb;
    const box = document.getElementById("box");
    const budget = [drawing.hereBudget, drawing.startBudget];
    const base = JSON.parse(M.UTF8ToString(M._abb_state(0)));
    const open = async (formula, q) => {
      const lesson = { ...base, formula, dx: 1, q: { re: q[0], im: q[1] }, options: { ...base.options, readout: true } };
      const bytes = new TextEncoder().encode(JSON.stringify(lesson));
      const at = M._malloc(bytes.length + 1);
      M.HEAPU8.set(bytes, at);
      M.HEAPU8[at + bytes.length] = 0;
      const views = M._abb_apply_state(at);
      M._free(at);
      await window.abb.draw(views | 3);
    };
    const shown = () => {
      const c = document.getElementById("wcanvas");
      const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let hash = 2166136261;
      for (let i = 0; i < data.length; i++) hash = Math.imul(hash ^ data[i], 16777619) >>> 0;
      const result = { hash, frame: M.UTF8ToString(M._abb_frame()), band: document.getElementById("band").textContent };
      if (box.open) box.close();
      M._abb_box_closed();
      return result;
    };
    const results = [];
    for (const [formula, q] of cases) {
      const runs = [];
      for (const workers of [0, 2]) {
        drawing.setWorkers(workers);
        // Every W drawing by the workers.
        drawing.hereBudget = workers ? 0 : budget[0];
        drawing.startBudget = workers ? 0 : budget[1];
        const before = drawing.stats.workers;
        await open("Z", q);
        await open(formula, q);
        runs.push({ ...shown(), byWorkers: drawing.stats.workers > before });
      }
      results.push({ formula, runs });
    }
    [drawing.hereBudget, drawing.startBudget] = budget;
    return results;
  }, [["SIN(Z)", ["0", "0"]], ["GAMMA(Z)", ["0", "0"]], ["1/Z", ["0", "0"]], ["10^(300+100*Z)", ["0", "0"]],
      ["Z*Q+SIN(Z)", ["0.5", "-0.25"]]]);
  for (const { formula, runs: [here, there] } of sameness) {
    check(`${formula}: the workers' W view is the main thread's`,
          there.byWorkers && here.hash === there.hash && here.frame === there.frame,
          `${there.byWorkers ? "" : "not by the workers; "}${here.hash === there.hash ? "" : "pixels differ; "}` +
          `${here.frame === there.frame ? "" : `frame ${there.frame} instead of ${here.frame}`}`);
  }
  const failing = sameness.find((c) => c.formula.startsWith("10^")).runs[0];
  check("10^(300+100*Z) fails part way through the figure", JSON.parse(failing.frame).box !== undefined &&
        failing.band.includes("abgebrochen"), failing.frame);

  // A change while a long drawing is under way abandons it: only the newer picture is
  // shown, also once the workers have answered for the abandoned one.
  const abandoned = await page.evaluate(async () => {
    const { module: M, drawing } = window.abb;
    const formula = async (text) => {
      const bytes = new TextEncoder().encode(text);
      const at = M._malloc(bytes.length + 1);
      M.HEAPU8.set(bytes, at);
      M.HEAPU8[at + bytes.length] = 0;
      M._abb_set_formula(at);
      M._free(at);
      return M._abb_redraw();
    };
    const frameOf = () => M.UTF8ToString(M._abb_frame());
    document.getElementById("figure-kreis").click();  // many samples: RIEMANN(Z) takes seconds
    await window.abbIdle();
    const startBudget = drawing.startBudget;
    drawing.startBudget = drawing.hereBudget;  // the workers' modules may still be loading
    drawing.setWorkers(0);
    await window.abb.draw(await formula("Z^2"));
    const expected = frameOf();
    await window.abb.draw(await formula("Z"));
    drawing.setWorkers(2);
    const before = { ...drawing.stats };
    const long = window.abb.draw(await formula("RIEMANN(Z)"));
    const short = window.abb.draw(await formula("Z^2"));
    await Promise.all([long, short]);
    drawing.startBudget = startBudget;
    return { expected, frame: frameOf(), abandoned: drawing.stats.abandoned - before.abandoned };
  });
  await page.waitForFunction(() => window.abb.drawing.busyWorkers() === 0, { timeout: 60000 });
  const afterAbandoned = await page.evaluate(() => window.abb.module.UTF8ToString(window.abb.module._abb_frame()));
  check("a newer drawing abandons the one under way", abandoned.abandoned === 1 && abandoned.frame === abandoned.expected &&
        afterAbandoned === abandoned.expected, JSON.stringify(abandoned));

  // Two fingers spreading on either view zoom it (the fragment's scale of that view).
  const scales = () => page.evaluate(() => {
    const s = JSON.parse(window.abb.module.UTF8ToString(window.abb.module._abb_state(0)));
    return JSON.stringify([s.z_view, s.w_view]);
  });
  const cdp = await page.target().createCDPSession();
  for (const [index, id] of [[0, "#zcanvas"], [1, "#wcanvas"]]) {
    const before = JSON.parse(await scales());
    const b = await (await page.$(id)).boundingBox();
    const [cx, cy] = [b.x + b.width / 2, b.y + b.height / 3];
    const fingers = (d) => [{ x: cx - d, y: cy, id: 0 }, { x: cx + d, y: cy, id: 1 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(20) });
    for (const d of [30, 45, 60]) await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(d) });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await idle();
    const after = JSON.parse(await scales());
    check(`two fingers spreading on the ${index ? "W" : "Z"} view zoom it in`,
          JSON.stringify(after[index]) !== JSON.stringify(before[index]) &&
          JSON.stringify(after[1 - index]) === JSON.stringify(before[1 - index]),
          `${JSON.stringify(before[index])} -> ${JSON.stringify(after[index])}`);
  }

  check("still no console errors", errors.length === 0, errors.join(" | "));

  // Offline: once the service worker controls the page, the start picture comes without
  // the server.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  const served = server.requested.length;
  await page.setOfflineMode(true);
  const offlineErrors = errors.length;
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction("window.abbReady === true", { timeout: 60000 });
  await idle();
  const offline = await page.evaluate(() => JSON.parse(window.abb.module.UTF8ToString(window.abb.module._abb_frame())));
  let offlineSame = true;
  if (desktop) {
    const file = fs.readFileSync(path.join(desktop, "w.rgba"));
    const shown = await pixelsOf("wcanvas");
    for (let i = 0; i < shown.width * shown.height * 4 && offlineSame; i += 4) {
      offlineSame = file[8 + i] === shown.data[i] && file[9 + i] === shown.data[i + 1] && file[10 + i] === shown.data[i + 2];
    }
  }
  // The browser may ask for sw.js itself to look for a new build: not the page's request.
  const fromServer = server.requested.slice(served).filter((name) => name !== "sw.js");
  check("offline, the page opens from the service worker's cache with its start picture",
        offline.w && offlineSame && fromServer.length === 0 && errors.length === offlineErrors,
        `from the server: ${fromServer.join(", ") || "nothing"}; ${errors.slice(offlineErrors).join(" | ")}`);
  await page.setOfflineMode(false);

  console.log(`figures: the page transferred ${pageBytes} bytes; first picture ${firstPicture.toFixed(0)} ms after navigation; ` +
              `redraw of SIN(Z) at dx 1: median ${redraws[1].toFixed(1)} ms (${redraws.map((t) => t.toFixed(1)).join(", ")})`);
} finally {
  await closeBrowser();
  server.close();
}
process.exit(failures() ? 1 : 0);
