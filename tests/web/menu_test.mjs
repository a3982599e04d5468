// The page's menu bar in headless Chromium, built from the module's command table: each menu
// opens and holds the commands the page has, with their keys in the page's language; its
// entries do what the buttons do (zoom, undo greyed while there is nothing to undo, the
// Farbbild's tick, an example, the help) and the commands the model runs alone (a line
// width); the keys come from the table (F2, Ctrl+E);
// in English the titles and keys are English.
//   node menu_test.mjs SITE_DIR
import { checks, launch, serve } from "./harness.mjs";

const [site] = process.argv.slice(2);
if (!site) {
  console.error("usage: node menu_test.mjs SITE_DIR");
  process.exit(2);
}
const server = await serve(site);
const { browser, close: closeBrowser } = await launch();
const { check, failures } = checks();
const errors = [];

async function open(languages) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  page.on("pageerror", (e) => errors.push(e.message));
  await page.evaluateOnNewDocument((l) => Object.defineProperty(navigator, "languages", { get: () => l }), languages);
  await page.goto(server.url, { waitUntil: "load" });
  await page.waitForFunction("window.abbReady === true", { timeout: 60000 });
  return page;
}
const idle = (page) => page.evaluate(() => window.abbIdle());
const fingerprint = (page, id) => page.evaluate((id) => {
  const c = document.getElementById(id);
  const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
  let h = 0x811c9dc5;
  for (let i = 0; i < data.length; i++) h = Math.imul(h ^ data[i], 0x01000193) >>> 0;
  return h;
}, id);
// The menus as the module's table has them.
const table = (page) => page.evaluate(() => JSON.parse(window.abb.module.UTF8ToString(window.abb.module._abb_commands())));
// Opens a menu and chooses an entry by its id; answers whether it was there and on.
async function choose(page, menu, id) {
  await page.click("#menu-" + menu);
  const item = await page.$(`#menubar [data-id="${id}"]`);
  if (!item || !(await item.isVisible())) return false;
  const on = (await item.evaluate((e) => e.getAttribute("aria-disabled"))) !== "true";
  await item.click();
  await idle(page);
  return on;
}

try {
  const page = await open(["de-DE", "de"]);
  const menus = (await table(page)).menus;
  check("the table has the seven menus", menus.map((m) => m.id).join(",") === "datei,bearbeiten,ansicht,figur,funktion,beispiele,hilfe");
  const expected = ["file.open", "file.save", "file.savePicture", "edit.undo", "edit.redo", "edit.centrePoint", "view.zoomIn",
                    "view.zoomOut", "view.zoomReset", "view.fit", "view.readout", "view.phase", "figure.edit", "figure.polyline",
                    "figure.endPolyline", "figure.dropPolyline", "function.draw", "function.parameters", "help.open",
                    "view.zZoomIn", "view.zZoomOut", "view.zZoomReset", "view.fullPrecision", "view.lineWidth1",
                    "view.lineWidth2", "view.lineWidth3", "view.pieceColours", "view.splitJumps", "view.smoothLines"];
  const seen = new Set();
  for (const menu of menus) {
    await page.click("#menu-" + menu.id);
    const shown = await page.$$eval(`#menu-${menu.id} + .menulist [data-id]`, (items) =>
      items.filter((i) => i.offsetParent !== null).map((i) => ({ id: i.dataset.id, text: i.querySelector(".menutext").textContent,
                                                                  keys: i.querySelector(".menukeys").textContent })));
    const title = await page.$eval("#menu-" + menu.id, (b) => b.textContent);
    check(`menu ${menu.id} opens with its entries`, shown.length > 0 && title === menu.text, `${title}: ${shown.length}`);
    for (const entry of shown) {
      seen.add(entry.id);
      const declared = menu.entries.find((e) => e && e.id === entry.id);
      const keys = declared && declared.keys.length ? declared.keys[0].replace("Ctrl+", "Strg+").replace("Shift+", "Umschalt+") : "";
      if (!declared || declared.text !== entry.text || (entry.keys !== "" && keys !== entry.keys))
        check(`entry ${entry.id} as the table has it`, false, JSON.stringify(entry));
    }
    await page.click("#menu-" + menu.id);  // closed again
  }
  const missing = expected.filter((id) => !seen.has(id));
  check("every command of the page is in its menu", missing.length === 0, missing.join(", "));
  const examples = menus.find((m) => m.id === "beispiele").entries.length;
  check("Beispiele lists every example", examples > 5 && [...seen].filter((id) => id.startsWith("example.")).length === examples);
  const keyOf = (id) => page.$eval(`[data-id="${id}"] .menukeys`, (e) => e.textContent);
  check("the menu's keys are German", (await keyOf("file.open")) === "Strg+O" && (await keyOf("figure.edit")) === "Strg+Umschalt+F");
  check("no key the page leaves to the browser", (await keyOf("view.zoomIn")) === "" && (await keyOf("view.phase")) === "");

  // Zoom from the menu, undo greyed until then, undo from the menu back to the start.
  const start = await fingerprint(page, "wcanvas");
  check("undo is off at the start", !(await choose(page, "bearbeiten", "edit.undo")));
  await page.keyboard.press("Escape");
  check("zoom in from the menu", await choose(page, "ansicht", "view.zoomIn"));
  check("the W view zoomed", (await fingerprint(page, "wcanvas")) !== start);
  check("undo from the menu", await choose(page, "bearbeiten", "edit.undo"));
  check("back at the start picture", (await fingerprint(page, "wcanvas")) === start);

  // A command the model runs alone (the table says so) needs no script of the page: the
  // line width from the menu, its tick, and 1 px back to the start (the width is no step of undo).
  check("a line width from the menu", await choose(page, "ansicht", "view.lineWidth2"));
  check("the W view drawn with it", (await fingerprint(page, "wcanvas")) !== start);
  await page.click("#menu-ansicht");
  const widthTicked = await page.$eval('[data-id="view.lineWidth2"]', (e) => e.getAttribute("aria-checked"));
  check("its tick follows the model", widthTicked === "true");
  check("Ctrl with a digit stays the browser's", (await keyOf("view.lineWidth2")) === "");
  await page.click("#menu-ansicht");
  await choose(page, "ansicht", "view.lineWidth1");
  check("1 px again, the start picture again", (await fingerprint(page, "wcanvas")) === start);

  // The Farbbild's tick follows the model.
  await choose(page, "ansicht", "view.phase");
  await page.click("#menu-ansicht");
  const ticked = await page.$eval('[data-id="view.phase"]', (e) => e.getAttribute("aria-checked"));
  check("Farbbild is ticked and its box checked", ticked === "true" && (await page.$eval("#optPhase", (e) => e.checked)));
  await page.click("#menu-ansicht");
  await choose(page, "ansicht", "view.phase");

  // Keys from the table: F2 the readout, Ctrl+E the fit.
  await page.click("#wcanvas", { offset: { x: 5, y: 5 } }).catch(() => {});
  await page.keyboard.press("F2");
  await idle(page);
  check("F2 shows the readout", await page.$eval("#readout", (e) => !e.hidden));
  await page.evaluate(() => document.activeElement.blur());
  const beforeFit = await fingerprint(page, "wcanvas");
  await page.keyboard.down("Control");
  await page.keyboard.press("e");
  await page.keyboard.up("Control");
  await idle(page);
  check("Ctrl+E fits the W view", (await fingerprint(page, "wcanvas")) !== beforeFit);

  // An example and the help from their menus.
  const formula = await page.$eval("#formula", (e) => e.value);
  await choose(page, "beispiele", menus.find((m) => m.id === "beispiele").entries[0].id);
  check("an example from the menu opens", (await page.$eval("#formula", (e) => e.value)) !== formula);
  await choose(page, "hilfe", "help.open");
  check("Hilfe opens the help", await page.$eval("#help", (e) => e.open));
  await page.close();

  const english = await open(["en-US", "en"]);
  const titles = await english.$$eval(".menutitle", (b) => b.map((x) => x.textContent));
  check("English menu titles", titles.join(",") === "File,Edit,View,Figure,Function,Examples,Help", titles.join(","));
  check("English keys", (await english.$eval('[data-id="file.open"] .menukeys', (e) => e.textContent)) === "Ctrl+O");
  await english.close();
  check("no errors on the page", errors.length === 0, errors.join(" | "));
} finally {
  await closeBrowser();
  server.close();
}
process.exit(failures() ? 1 : 0);
