// The page's files in headless Chromium: a lesson saved and opened again gives the same
// state; hostile files give a message and leave the picture; the PNG download of the W
// view is the W canvas pixel for pixel, 2× is twice as large; the SVG download is
// well-formed with both views' elements, the band and the readout go with them when
// asked, the Farbbild lies beneath; a figure of one's own made in the editor is
// drawn, a bad field is refused with a message, and the figure survives the address's
// fragment and a lesson file.
//   node files_test.mjs SITE_DIR
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { checks, launch, serve } from "./harness.mjs";

const [site] = process.argv.slice(2);
if (!site) {
  console.error("usage: node files_test.mjs SITE_DIR");
  process.exit(2);
}

const server = await serve(site);
const url = server.url;
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "abb-downloads-"));
const { browser, close: closeBrowser } = await launch();
const { check, failures } = checks();

const errors = [];
async function openPage(address = url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(e.message));
  await page.evaluateOnNewDocument(() => {
    window.abbPlainDownloads = true;
    Object.defineProperty(navigator, "languages", { get: () => ["de-DE", "de"] }); // the German page
  });
  const cdp = await page.target().createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await page.goto(address, { waitUntil: "load" });
  await page.waitForFunction("window.abbReady === true", { timeout: 60000 });
  return page;
}

// The next file of this name in the download folder (removed from there), as bytes.
async function downloaded(name) {
  const file = path.join(downloads, name);
  for (let i = 0; i < 300 && !fs.existsSync(file); i++) await new Promise((ok) => setTimeout(ok, 50));
  if (!fs.existsSync(file)) return null;
  await new Promise((ok) => setTimeout(ok, 100)); // written whole
  const bytes = fs.readFileSync(file);
  fs.rmSync(file);
  return bytes;
}

// The file dialog's input takes a file from disk.
// Each in a folder of its own, kept until the end: the page reads it after the upload.
async function upload(page, name, bytes) {
  const file = path.join(fs.mkdtempSync(path.join(downloads, "upload-")), name);
  fs.writeFileSync(file, bytes);
  const input = await page.$("#lessonFile");
  await input.uploadFile(file);
}

const state = (page) => page.evaluate(() => window.abb.module.UTF8ToString(window.abb.module._abb_state(0)));
// A view's pixels once no drawing is under way (the workers map W after the call returns).
const canvasHash = (page, id) => page.evaluate(async (id) => {
  if (window.abbIdle) await window.abbIdle();
  const c = document.getElementById(id);
  const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
  let h = 0;
  for (let i = 0; i < d.length; i++) h = (h * 31 + d[i]) | 0;
  return h;
}, id);
async function typeFormula(page, formula) {
  await page.click("#formula", { clickCount: 3 });
  await page.keyboard.type(formula);
  await page.keyboard.press("Enter");
}
async function exportAs(page, choice, scale, extras = false) {
  await page.keyboard.down("Control");
  await page.keyboard.press("b");
  await page.keyboard.up("Control");
  await page.select("#exportChoice", String(choice));
  if (scale) await page.select("#exportScale", String(scale));
  await page.$eval("#exportExtras", (box, on) => (box.checked = on), extras);
  await page.click("#exportSave");
}

try {
  // --- lessons --------------------------------------------------------------------------
  const page = await openPage();
  check("the page with the file controls loads without console errors", errors.length === 0, errors.join(" | "));
  await page.click("#figure-quadrat");
  await typeFormula(page, "Z^2+1");
  await page.evaluate(() => {
    const M = window.abb.module;
    window.abb.draw(M._abb_set_point(40, -30) | M._abb_set_dx(3));
    window.abb.showControls();
  });
  const before = await state(page);
  await page.keyboard.down("Control");
  await page.keyboard.press("s");
  await page.keyboard.up("Control");
  const lesson = await downloaded("Lektion.vabb");
  check("Ctrl+S downloads the lesson as Lektion.vabb", lesson !== null && lesson.toString("utf8") === before,
        lesson ? `${lesson.length} bytes` : "nothing downloaded");

  const fresh = await openPage();
  const startPicture = await canvasHash(fresh, "wcanvas");
  await upload(fresh, "Unterricht.vabb", lesson);
  await fresh.waitForFunction(() => document.getElementById("formula").value === "Z^2+1", { timeout: 10000 });
  const reopened = await state(fresh);
  const controls = await fresh.evaluate(() => ({
    figure: document.querySelector("input[name=figure]:checked")?.id, dx: document.getElementById("dx").value,
  }));
  check("the lesson opened from the file gives the same state", reopened === before && controls.figure === "figure-quadrat" &&
        controls.dx === "3", JSON.stringify(controls));
  check("the opened lesson draws anew", (await canvasHash(fresh, "wcanvas")) !== startPicture);

  // Hostile files: a message in the box, and nothing changes.
  const huge = before.replace(/"dx": *3/, '"dx": 1e400');
  const hostile = [
    ["garbage", Buffer.from([0, 255, 1, 2, 0x7b, 0x22, 0xc3, 0x28, 10])],
    ["huge numbers", Buffer.from(huge)],
    ["an impossible zoom", Buffer.from(before.replace(/"zoom": *1(\.0)?/, '"zoom": 1e-320'))],
    ["a later version", Buffer.from(before.replace(/"version": *\d+/, '"version": 99'))],
    ["too large", Buffer.concat([Buffer.from(before), Buffer.alloc(1100000, 32)])],
    ["not a lesson", Buffer.from('{"format": "etwas anderes", "version": 1}')],
  ];
  for (const [what, bytes] of hostile) {
    const picture = await canvasHash(fresh, "wcanvas");
    await upload(fresh, "feindlich.vabb", bytes);
    await fresh.waitForFunction(() => document.getElementById("box").open, { timeout: 10000 }).catch(() => {});
    const shown = await fresh.evaluate(() => ({
      open: document.getElementById("box").open, text: document.getElementById("boxText").textContent,
    }));
    const unchanged = (await state(fresh)) === before && (await canvasHash(fresh, "wcanvas")) === picture;
    check(`a file with ${what} gives a message and changes nothing`, shown.open && shown.text.length > 0 && unchanged,
          JSON.stringify(shown.text));
    await fresh.evaluate(() => document.getElementById("box").close());
  }
  check("hostile files cause no console errors", errors.length === 0, errors.join(" | "));

  // --- pictures -------------------------------------------------------------------------
  await exportAs(fresh, 4, 1); // W view as PNG, the screen's size
  const png = await downloaded("Z^2+1_Quadrat.png");
  let same = "nothing downloaded";
  if (png) {
    same = await fresh.evaluate(async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const c = document.createElement("canvas");
      c.width = image.width;
      c.height = image.height;
      c.getContext("2d").drawImage(image, 0, 0);
      const got = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      const w = document.getElementById("wcanvas");
      const want = w.getContext("2d").getImageData(0, 0, w.width, w.height).data;
      if (c.width !== w.width || c.height !== w.height) return `size ${c.width} x ${c.height}`;
      let differ = 0;
      for (let i = 0; i < want.length; i++) differ += got[i] !== want[i];
      return differ === 0 ? "same" : `${differ} bytes differ`;
    }, png.toString("base64"));
  }
  check("the W view's PNG at 1× is the W canvas pixel for pixel", same === "same", same);

  await exportAs(fresh, 0, 2); // both views, 2×
  const png2 = await downloaded("Z^2+1_Quadrat.png");
  const size2 = png2 ? [png2.readUInt32BE(16), png2.readUInt32BE(20)] : null;
  check("both views' PNG at 2× is twice the window's picture", size2 && size2[0] === 2016 && size2[1] === 1248,
        JSON.stringify(size2));

  await exportAs(fresh, 1); // both views as SVG
  const svg = await downloaded("Z^2+1_Quadrat.svg");
  const parsed = svg ? await fresh.evaluate((text) => {
    const doc = new DOMParser().parseFromString(text, "image/svg+xml");
    if (doc.querySelector("parsererror")) return { error: doc.querySelector("parsererror").textContent };
    const count = (id, what) => doc.querySelectorAll(`g#${id} ${what}`).length;
    return {
      root: doc.documentElement.localName, width: doc.documentElement.getAttribute("width"),
      zLines: count("z-ebene", "polyline"), wLines: count("w-ebene", "polyline"),
      points: count("z-ebene", "ellipse") + count("w-ebene", "ellipse"), texts: doc.querySelectorAll("text").length,
      title: doc.querySelector("title")?.textContent,
    };
  }, svg.toString("utf8")) : { error: "nothing downloaded" };
  check("the SVG is well-formed and holds both views' lines, the point and the labels",
        !parsed.error && parsed.root === "svg" && parsed.width === "1008" && parsed.zLines >= 4 && parsed.wLines >= 4 &&
        parsed.points >= 2 && parsed.texts >= 2 && parsed.title === "F(Z) = Z^2+1", JSON.stringify(parsed));
  // With the band and the readout: the readout's lines in the W view, the band beneath.
  await typeFormula(fresh, "Z^2+1+FOO");
  await fresh.keyboard.press("F2");
  await exportAs(fresh, 5, 0, true); // W view as SVG with extras
  const withExtras = (await downloaded("Z^2+1+FOO_Quadrat.svg"))?.toString("utf8") ?? "";
  await exportAs(fresh, 4, 1, true); // and as PNG: taller by the band's strip
  const pngExtras = await downloaded("Z^2+1+FOO_Quadrat.png");
  check("the band and the readout go with the picture when asked",
        withExtras.includes('<g id="meldungen"') && withExtras.includes("F(z)") && withExtras.includes("FOO") &&
        pngExtras && pngExtras.readUInt32BE(16) === 502 && pngExtras.readUInt32BE(20) > 622,
        `${withExtras.length} bytes of SVG, PNG ${pngExtras?.readUInt32BE(16)} x ${pngExtras?.readUInt32BE(20)}`);
  // With the Farbbild: its complete background beneath the lines, in PNG and SVG alike.
  await typeFormula(fresh, "Z^2+1");
  await fresh.keyboard.press("F2"); // the readout off again
  await fresh.click("#optPhase");
  await exportAs(fresh, 5, 0, false); // W view as SVG
  const phaseSvg = (await downloaded("Z^2+1_Quadrat.svg"))?.toString("utf8") ?? "";
  await exportAs(fresh, 2, 2, false); // Z view as PNG at 2×
  const phasePng = await downloaded("Z^2+1_Quadrat.png");
  const coloured = phasePng ? await fresh.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const c = new OffscreenCanvas(image.width, image.height);
    c.getContext("2d").drawImage(image, 0, 0);
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let white = 0;
    for (let i = 0; i < d.length; i += 4) white += d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 255;
    return 1 - white / (d.length / 4);
  }, phasePng.toString("base64")) : 0;
  check("with the Farbbild the SVG holds its image and the PNG at 2× is coloured throughout",
        /<image [^>]*xlink:href="data:image\/png;base64,/.test(phaseSvg) && coloured > 0.95,
        `${phaseSvg.length} bytes of SVG, ${(100 * coloured).toFixed(1)} % of the PNG coloured`);
  await fresh.click("#optPhase");
  await fresh.close();

  // --- a figure of one's own -----------------------------------------------------------
  const zBefore = await canvasHash(page, "zcanvas");
  await page.keyboard.down("Control");
  await page.keyboard.down("Shift");
  await page.keyboard.press("f");
  await page.keyboard.up("Shift");
  await page.keyboard.up("Control");
  const opened = await page.evaluate(() => document.getElementById("figureEditor").open);
  const kindIndex = await page.evaluate(() =>
    [...document.querySelectorAll("#figureAdd option")].find((o) => o.textContent === "Kreis")?.value);
  await page.select("#figureAdd", kindIndex);
  // A radius the model refuses: its message, the field tinted, the picture as it was.
  const radius = "#figureFields input[data-key=radius]";
  await page.click(radius, { clickCount: 3 });
  await page.keyboard.type("-1");
  await page.click("#figureApply");
  const refusal = await page.evaluate(() => ({
    message: document.getElementById("figureMessage").hidden ? "" : document.getElementById("figureMessage").textContent,
    tinted: document.querySelector("#figureFields input[data-key=radius]").classList.contains("fault"),
    inUse: window.abb.module._abb_own_in_use(),
  }));
  check("the editor opens with Ctrl+Shift+F", opened);
  check("a refused piece shows the model's message and tints its field", refusal.message.includes("Radius") && refusal.tinted &&
        !refusal.inUse && (await canvasHash(page, "zcanvas")) === zBefore, JSON.stringify(refusal));
  await page.click(radius, { clickCount: 3 });
  await page.keyboard.type("0,5");
  await page.keyboard.press("Enter");
  const made = await page.evaluate(() => ({
    inUse: window.abb.module._abb_own_in_use(),
    list: [...document.querySelectorAll("#figurePieces li")].map((li) => li.textContent),
    message: document.getElementById("figureMessage").hidden,
  }));
  const zOwn = await canvasHash(page, "zcanvas");
  check("an own figure applied in the editor is drawn", made.inUse === 1 && made.message && zOwn !== zBefore &&
        made.list.length === 1 && made.list[0].includes("0,5"), JSON.stringify(made));
  // Hidden, then drawn again: the picture follows.
  await page.click("#figurePieces li input");
  await page.click("#figureApply");
  const zHidden = await canvasHash(page, "zcanvas");
  await page.click("#figurePieces li input");
  await page.click("#figureApply");
  check("a hidden piece is not drawn, shown again it is", zHidden !== zOwn && (await canvasHash(page, "zcanvas")) === zOwn);
  // Two pieces, the second moved up, then deleted.
  await page.select("#figureAdd", await page.evaluate(() =>
    [...document.querySelectorAll("#figureAdd option")].find((o) => o.textContent === "Strecke")?.value));
  await page.click("#figureUp");
  const moved = await page.evaluate(() => [...document.querySelectorAll("#figurePieces li")].map((li) => li.textContent));
  await page.click("#figureDelete");
  const left = await page.evaluate(() => [...document.querySelectorAll("#figurePieces li")].map((li) => li.textContent));
  check("pieces are added after the selected one, moved and deleted",
        moved.length === 2 && moved[0].startsWith("Strecke") && left.length === 1 && left[0].startsWith("Kreis"),
        JSON.stringify({ moved, left }));
  await page.click("#figureApply");
  await page.click("#figureClose");

  await page.waitForFunction(() => decodeURIComponent(location.hash).includes("eigene"), { timeout: 10000 });
  const again = await openPage(page.url());
  const restored = await again.evaluate(() => window.abb.module._abb_own_in_use());
  check("the own figure survives the address's fragment", restored === 1 && (await canvasHash(again, "zcanvas")) === zOwn);
  await again.evaluate(() => {
    document.getElementById("saveLesson").click();
  });
  const ownLesson = await downloaded("Lektion.vabb");
  await again.close();
  const viaFile = await openPage();
  await upload(viaFile, "eigene.vabb", ownLesson ?? Buffer.from(""));
  await viaFile.waitForFunction(() => window.abb.module._abb_own_in_use() === 1, { timeout: 10000 }).catch(() => {});
  check("a lesson with an own figure opens from a file", ownLesson && ownLesson.toString().includes('"version": 2') &&
        (await canvasHash(viaFile, "zcanvas")) === zOwn);
  check("still no console errors", errors.length === 0, errors.join(" | "));
} finally {
  await closeBrowser();
  server.close();
  fs.rmSync(downloads, { recursive: true, force: true });
}
process.exit(failures() ? 1 : 0);
