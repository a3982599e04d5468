// The page's language in headless Chromium: the browser's languages choose it (the first
// English or German one, German otherwise), ?lang=en / ?lang=de override; English shows
// the labels, the fault band and the readout's numbers in English; German leaves every
// static text of index.html as it is; every text the page's scripts give through tr("…")
// and every static text has its English in the module's table.
//   node english_test.mjs SITE_DIR
import fs from "node:fs";
import path from "node:path";
import { checks, launch, serve } from "./harness.mjs";

const [site] = process.argv.slice(2);
if (!site) {
  console.error("usage: node english_test.mjs SITE_DIR");
  process.exit(2);
}

const server = await serve(site);
const url = server.url;
const { browser, close: closeBrowser } = await launch();
const { check, failures } = checks();

// A page as a browser with these languages has it, at the address's query.
const errors = [];
async function open(languages, query = "") {
  const page = await browser.newPage();
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(e.message));
  await page.evaluateOnNewDocument((l) => Object.defineProperty(navigator, "languages", { get: () => l }), languages);
  await page.goto(url + query, { waitUntil: "load" });
  await page.waitForFunction("window.abbReady === true", { timeout: 60000 });
  return page;
}

// The static texts of the page as shown, and as index.html has them (German).
const staticTexts = (page) => page.evaluate(async () => {
  const { texts } = window.abb.language;
  const source = new DOMParser().parseFromString(await (await fetch("index.html")).text(), "text/html");
  return { shown: texts(document.documentElement).map(([t]) => t), german: texts(source.documentElement).map(([t]) => t) };
});

// The band for FOO(Z) and the readout at a point off the axes.
async function bandAndReadout(page) {
  await page.click("#formula", { clickCount: 3 });
  await page.keyboard.type("FOO(Z)");
  await page.keyboard.press("Enter");
  const band = await page.$eval("#band", (b) => b.textContent);
  await page.click("#formula", { clickCount: 3 });
  await page.keyboard.type("SIN(Z)");
  await page.keyboard.press("Enter");
  await page.evaluate(() => window.abb.draw(window.abb.module._abb_set_point(40, -25)));
  await page.keyboard.press("F2");
  const readout = await page.$eval("#readout", (r) => r.textContent);
  await page.keyboard.press("F2");
  return { band, readout };
}

try {
  // The language chosen: browser languages and the address's override.
  const cases = [
    [["en-US", "en"], "", "en", "Display"],
    [["fr-FR", "en-GB", "de"], "", "en", "Display"],
    [["de-AT", "en-US"], "", "de", "Darstellung"],
    [["fr-FR"], "", "de", "Darstellung"],
    [["en-US"], "?lang=de", "de", "Darstellung"],
    [["de-DE"], "?lang=en", "en", "Display"],
    [["de-DE"], "?lang=%3Cscript%3Een", "de", "Darstellung"],  // anything else is no override
  ];
  for (const [languages, query, lang, display] of cases) {
    const page = await open(languages, query);
    const got = await page.evaluate(() => [document.documentElement.lang, document.getElementById("darstellung").textContent]);
    check(`languages ${languages.join(",")} ${query || "(no query)"} give ${lang}`, got[0] === lang && got[1] === display,
          JSON.stringify(got));
    await page.close();
  }

  // German: index.html's texts unchanged, the band and readout German.
  const german = await open(["de-DE", "de"]);
  const de = await staticTexts(german);
  check("German keeps index.html's texts", JSON.stringify(de.shown) === JSON.stringify(de.german),
        JSON.stringify(de.shown.filter((t, i) => t !== de.german[i])));
  // Every static text and every tr("…") of the page's scripts has its English.
  const scripts = fs.readdirSync(site).filter((f) => f.endsWith(".js") && f !== "abbildungen.js");
  const literals = scripts.flatMap((f) => [...fs.readFileSync(path.join(site, f), "utf8")
    .matchAll(/\btr\(\s*("(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*')/g)].map((m) => m[1]))
    .map((l) => (l.startsWith("'") ? JSON.parse('"' + l.slice(1, -1).replace(/"/g, '\\"') + '"') : JSON.parse(l)));
  const missing = await german.evaluate((all) => all.filter((t) => {
    const M = window.abb.module;
    const size = M.lengthBytesUTF8(t) + 1;
    const at = M._malloc(size);
    M.stringToUTF8(t, at, size);
    const known = M._abb_tr_known(at);
    M._free(at);
    return !known;
  }), [...new Set([...de.german, ...literals])]);
  check(`every page text has its English (${de.german.length} static, ${literals.length} in scripts)`,
        missing.length === 0 && literals.length > 0, JSON.stringify(missing));
  // A count fills "%n" (here of a text the table does not have: German as given).
  const counted = await german.evaluate(() => window.abb.language.tr("%n von %Ln Punkten", 12345));
  check("a count fills %n and %Ln", counted === "12345 von 12.345 Punkten", counted);
  const deShown = await bandAndReadout(german);
  check("German band for FOO(Z)", deShown.band.startsWith("Unbekannter Funktionsname"), JSON.stringify(deShown.band));
  check("German numbers in the readout", /\d,\d/.test(deShown.readout) && !/\d\.\d/.test(deShown.readout),
        JSON.stringify(deShown.readout));
  await german.close();

  // English: every static text translated, labels, figures, band, readout, simulation.
  const english = await open(["en-US", "en"]);
  const en = await staticTexts(english);
  const expected = await english.evaluate((all) => all.map((t) => window.abb.language.tr(t)), en.german);
  check("English shows every static text translated", JSON.stringify(en.shown) === JSON.stringify(expected),
        JSON.stringify(en.shown));
  const labels = await english.evaluate(() => ({
    lang: window.abb.language.lang,
    options: [...document.querySelectorAll("#displaypanel label")].map((l) => l.textContent.trim()).filter(Boolean),
    figure: document.querySelector("#figures label").textContent.trim(),
    zoomIn: document.getElementById("zoomIn").title,
    zPlane: document.getElementById("zcanvas").getAttribute("aria-label"),
    loading: document.getElementById("loading").textContent,
  }));
  check("English labels", labels.lang === "en" && labels.options.join("|") === "Point|Axes|Rays|dx =|horizontal|vertical|circular" &&
        labels.figure === "Half circle" && labels.zoomIn === "zoom in (1.1)" && labels.zPlane === "Z plane" &&
        labels.loading === "Loading …", JSON.stringify(labels));
  const enShown = await bandAndReadout(english);
  check("English band for FOO(Z)", enShown.band.startsWith("Unknown function name") && enShown.band.includes("FOO"),
        JSON.stringify(enShown.band));
  check("English numbers in the readout", /\d\.\d/.test(enShown.readout) && !/\d,\d/.test(enShown.readout),
        JSON.stringify(enShown.readout));
  await english.click("#simulation");
  const running = await english.$eval("#simulation", (b) => b.textContent);
  await english.click("#simulation");
  check("English simulation button while it runs", running === "Stop", running);
  await english.close();
  check("no console errors", errors.length === 0, errors.join(" | "));
} finally {
  await closeBrowser();
  server.close();
}
process.exit(failures() ? 1 : 0);
