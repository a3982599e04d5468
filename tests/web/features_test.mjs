// The page's parameters Q and P, Farbbild, examples and help in headless Chromium:
// a typed Q changes the picture of a formula that reads Q and the state in the fragment,
// and comes back from it; refused values and paths say why and change nothing; a path of
// Q moves the picture and stops; the Farbbild refines to its end and, off again, leaves
// the picture it found; an example applies its formula, figure and values; the help opens
// (button and F1), its example links open examples, Escape closes it; in English the
// controls, the captions and the help are English.
//   node features_test.mjs SITE_DIR
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { checks, launch, serve } from "./harness.mjs";

const [site] = process.argv.slice(2);
if (!site) {
  console.error("usage: node features_test.mjs SITE_DIR");
  process.exit(2);
}
const examples = path.join(path.dirname(fileURLToPath(import.meta.url)), "../../data/examples");

const server = await serve(site);
const url = server.url;
const { browser, close: closeBrowser } = await launch();
const { check, failures } = checks();

const errors = [];
async function open(address, languages = ["de-DE", "de"]) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(e.message));
  // A request the page stopped itself (a drawing worker ended while it loaded) is no failure.
  page.on("requestfailed", (r) => {
    if (r.failure()?.errorText !== "net::ERR_ABORTED") errors.push("request failed: " + r.url());
  });
  // A German browser unless told: the page's texts and numbers as the checks expect them.
  await page.evaluateOnNewDocument((l) => Object.defineProperty(navigator, "languages", { get: () => l }), languages);
  await page.goto(address, { waitUntil: "load" });
  await page.waitForFunction("window.abbReady === true", { timeout: 60000 });
  return page;
}

// A canvas's pixels as a short fingerprint (FNV-1a over the RGBA bytes).
const fingerprint = (page, id) => page.evaluate((id) => {
  const c = document.getElementById(id);
  const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
  let h = 0x811c9dc5;
  for (let i = 0; i < data.length; i++) h = Math.imul(h ^ data[i], 0x01000193) >>> 0;
  return h;
}, id);
// Waits until the canvas's fingerprint is no longer `was`; answers the new one (or `was`).
async function changed(page, id, was) {
  try {
    await page.waitForFunction((id, was) => {
      const c = document.getElementById(id);
      const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let h = 0x811c9dc5;
      for (let i = 0; i < data.length; i++) h = Math.imul(h ^ data[i], 0x01000193) >>> 0;
      return h !== was;
    }, { timeout: 20000, polling: 50 }, id, was);
  } catch {
    return was;
  }
  return fingerprint(page, id);
}
const state = (page) => page.evaluate(() => JSON.parse(window.abb.module.UTF8ToString(window.abb.module._abb_state(0))));
async function typeInto(page, selector, value, enter = true) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press("Backspace");
  if (value) await page.keyboard.type(value);
  if (enter) await page.keyboard.press("Enter");
}
async function formula(page, text) {
  await typeInto(page, "#formula", text);
}

try {
  const page = await open(url);
  const startW = await fingerprint(page, "wcanvas");
  check("the page loads with its new controls and no console error",
        errors.length === 0 && (await page.$("#optPhase")) && (await page.$("#examples")) && (await page.$("#helpButton")),
        errors.join(" | "));

  // Q: a formula reading Q changes with it, and the fragment holds it.
  await formula(page, "Z+Q");
  const plain = await changed(page, "wcanvas", startW);
  await page.click("#parameters");
  await typeInto(page, "#valueQ", "0,5+i");
  const withQ = await changed(page, "wcanvas", plain);
  check("a typed Q changes the picture of Z+Q", withQ !== plain);
  const s = await state(page);
  check("the state holds Q = 0,5+I", s.q.re === "0.5" && s.q.im === "1", JSON.stringify(s.q));
  await page.waitForFunction(() => decodeURIComponent(location.hash).includes('"q"') &&
                                   JSON.parse(decodeURIComponent(location.hash.slice(1))).q.re === "0.5", { timeout: 10000 });
  // Refused values: the message, the tint, and nothing changed (value, state, picture).
  const refusals = [["Z+1", "Q:"], ["1,5,2", "Q:"], ["", "Q:"], ["FOO", "Q:"], ["10^400", "Q:"]];
  for (const [typed, start] of refusals) {
    const before = await fingerprint(page, "wcanvas");
    await typeInto(page, "#valueQ", typed);
    const shown = await page.evaluate(() => ({
      message: document.getElementById("messageQ").hidden ? "" : document.getElementById("messageQ").textContent,
      tinted: document.getElementById("valueQ").classList.contains("fault"),
    }));
    const q = (await state(page)).q;
    check(`Q = "${typed}" is refused with a message and changes nothing`,
          shown.message.startsWith(start) && shown.tinted && q.re === "0.5" && q.im === "1" &&
          (await fingerprint(page, "wcanvas")) === before, JSON.stringify({ ...shown, q }));
  }
  await typeInto(page, "#valueQ", "-0.25");
  const cleared = await page.evaluate(() => ({
    hidden: document.getElementById("messageQ").hidden,
    tinted: document.getElementById("valueQ").classList.contains("fault"),
    q: document.getElementById("valueQ").value,
  }));
  check("a good value clears message and tint", cleared.hidden && !cleared.tinted && cleared.q === "-0,25", JSON.stringify(cleared));

  // Paths: refused ones say why and start nothing; a circle moves Q and the picture, Stopp stops it.
  const badPaths = [
    ["#radiusQ", "I", "Radius:"],
    ["#centreQ", "Z", "Mitte:"],
    ["#speedQ", "20", "Die Geschwindigkeit"],
  ];
  for (const [field, typed, start] of badPaths) {
    const kept = await page.$eval(field, (f) => f.value);
    await typeInto(page, field, typed, false);
    await page.click("#startStopQ");
    const shown = await page.evaluate(() => ({
      message: document.getElementById("messageQ").textContent,
      running: window.abb.module._abb_path_running(0),
    }));
    check(`a path with ${field} = "${typed}" is refused`, shown.message.startsWith(start) && !shown.running, JSON.stringify(shown));
    await typeInto(page, field, kept, false);
  }
  await page.select("#shapeQ", "1");
  await typeInto(page, "#fromQ", "-1", false);
  await typeInto(page, "#toQ", "1+i", false);
  const still = await fingerprint(page, "wcanvas");
  await page.click("#startStopQ");
  const moving = await changed(page, "wcanvas", still);
  await page.waitForFunction(() => document.getElementById("valueQ").value !== "-1", { timeout: 10000 });
  const label = await page.$eval("#startStopQ", (b) => b.textContent);
  await page.click("#startStopQ");
  const stopped = await page.evaluate(() => ({
    running: window.abb.module._abb_animating(), label: document.getElementById("startStopQ").textContent,
  }));
  check("a segment path of Q moves the picture and stops", moving !== still && label === "Stopp" && !stopped.running &&
        stopped.label === "Start", JSON.stringify(stopped));
  const withPath = (await state(page)).q_path;
  check("the state holds Q's path, stopped", withPath?.shape === "strecke" && withPath.to.im === "1" && !withPath.running,
        JSON.stringify(withPath));
  // The fragment gives Q and its path back, in the fields.
  const shown = () => page.evaluate(() => ["valueQ", "shapeQ", "fromQ", "toQ", "speedQ"]
    .map((id) => document.getElementById(id).value).join(" | "));
  const here = await shown();
  await page.waitForFunction(() => JSON.parse(decodeURIComponent(location.hash.slice(1))).q_path?.running === false,
                             { timeout: 10000 });
  const again = await open(page.url());
  const there = await again.evaluate(() => ["valueQ", "shapeQ", "fromQ", "toQ", "speedQ"]
    .map((id) => document.getElementById(id).value).join(" | "));
  const expected = here.split(" | ")[0] + " | 1 | -1 | 1+1*I | 0.25";
  check("the fragment gives Q and its path back", there === expected, `${there}, not ${expected}`);
  await again.close();

  // The plane of Q: a drag puts Q where it ends (2 units across 140 pixels), one step of undo.
  const qBefore = await page.$eval("#valueQ", (f) => f.value);
  const plane = await (await page.$("#planeQ")).boundingBox();
  plane.x += 1;  // its border
  plane.y += 1;
  await page.mouse.move(plane.x + 80, plane.y + 60);
  await page.mouse.down();
  await page.mouse.move(plane.x + 95, plane.y + 65);
  await page.mouse.move(plane.x + 105, plane.y + 35);
  await page.mouse.up();
  const dragged = await page.$eval("#valueQ", (f) => f.value);
  await page.focus("#speedQ");
  await page.keyboard.down("Control");
  await page.keyboard.press("z");
  await page.keyboard.up("Control");
  const undone = await page.$eval("#valueQ", (f) => f.value);
  check("a drag in the plane of Q sets it, and one undo takes the drag back", dragged === "1+1*I" && undone === qBefore,
        `${dragged}, then ${undone}, was ${qBefore}`);

  // Reset: P = Q = 0 and the picture of Z+Q is Z's again.
  await page.click("#parameterReset");
  const reset = await changed(page, "wcanvas", await fingerprint(page, "wcanvas"));
  const afterReset = await state(page);
  check("Zurücksetzen puts Q back to 0", afterReset.q.re === "0" && (await page.$eval("#valueQ", (f) => f.value)) === "0",
        JSON.stringify(afterReset.q));

  // The Farbbild: on, refined to its end, off again the picture it found.
  await formula(page, "SIN(Z)");
  const before = await changed(page, "wcanvas", reset);
  const beforeZ = await fingerprint(page, "zcanvas");
  const phaseStart = Date.now();
  await page.click("#optPhase");
  await page.waitForFunction(() => window.abb.module._abb_phase() && !window.abb.module._abb_phase_pending(),
                             { timeout: 60000, polling: 50 });
  const phaseTook = Date.now() - phaseStart;
  const phaseSteps = await page.evaluate(() => [window.abbTimings.phaseSteps, window.abbTimings.phaseLongestStep,
                                                      window.abbTimings.phaseBusy]);
  const coloured = await changed(page, "wcanvas", before);
  const colouredZ = await changed(page, "zcanvas", beforeZ);
  check("the Farbbild colours both views and finishes", coloured !== before && colouredZ !== beforeZ);
  check("the Farbbild is in the state", (await state(page)).options.phase === true);
  await page.click("#optPhase");
  const off = await changed(page, "wcanvas", coloured);
  check("the Farbbild off gives the picture back", off === before && (await changed(page, "zcanvas", colouredZ)) === beforeZ);

  // An example: its formula, figure and Q as its lesson has them.
  const lesson = JSON.parse(fs.readFileSync(path.join(examples, "moebius.vabb"), "utf8"));
  await page.select("#examples", "moebius");
  const applied = await page.evaluate(() => ({
    formula: document.getElementById("formula").value,
    figure: document.querySelector("input[name=figure]:checked")?.id,
    q: document.getElementById("valueQ").value,
    list: document.getElementById("examples").value,
  }));
  check("an example applies its formula, figure and Q", applied.formula === lesson.formula &&
        applied.figure === "figure-" + lesson.figure.id && applied.q === "0,5" && applied.list === "", JSON.stringify(applied));

  // Every example of the list opens with its own formula (its lesson is in the module).
  const everyExample = await page.evaluate(() => [...document.querySelectorAll("#examples option")].map((o) => o.value).filter(Boolean));
  const wrong = [];
  for (const id of everyExample) {
    await page.select("#examples", id);
    const file = fs.readdirSync(examples).find((f) => f.replace(/\.vabb$/, "") === id);
    const want = file ? JSON.parse(fs.readFileSync(path.join(examples, file), "utf8")).formula : "(no file)";
    const got = await page.evaluate(() => (document.getElementById("box").open ? "box: " + document.getElementById("boxText").textContent
                                                                               : document.getElementById("formula").value));
    if (got !== want) wrong.push(`${id}: ${got}`);
  }
  check("every example opens with its formula", everyExample.length === fs.readdirSync(examples).length && wrong.length === 0,
        `${everyExample.length} examples; ${wrong.join(" | ")}`);

  // The help: opens by its button and F1, its example links open examples, Escape closes it.
  await page.click("#helpButton");
  await page.waitForFunction(() => {
    const d = document.getElementById("helpFrame").contentDocument;
    return document.getElementById("help").open && d && d.readyState === "complete" && d.querySelector("h1");
  }, { timeout: 10000 });
  const help = await page.evaluate(() => ({
    src: document.getElementById("helpFrame").getAttribute("src"),
    title: document.getElementById("helpFrame").contentDocument.querySelector("h1").textContent,
  }));
  check("Hilfe opens the German help", help.src === "hilfe.html" && help.title.startsWith("Hilfe"), JSON.stringify(help));
  const link = await page.evaluate(() => {
    const a = document.getElementById("helpFrame").contentDocument.querySelector("a[href='beispiel:zeta']");
    if (a) a.click();
    return !!a;
  });
  const zeta = JSON.parse(fs.readFileSync(path.join(examples, "zeta.vabb"), "utf8"));
  check("a link of the help opens its example", link && (await page.$eval("#formula", (f) => f.value)) === zeta.formula);
  await page.keyboard.press("Escape");
  const closed = await page.$eval("#help", (d) => !d.open);
  await page.focus("#formula");
  await page.keyboard.press("F1");
  const reopened = await page.$eval("#help", (d) => d.open);
  check("Escape closes the help and F1 opens it", closed && reopened);

  // Fragments with paths of Q: a running one keeps moving in a new page (with the Farbbild
  // on, it is refined there too); a refused one (speed beyond 10) gives its message and
  // the start picture.
  const withRunning = { ...lesson, q_path: { shape: "kreis", centre: { re: "0", im: "0" }, radius: "0.5", speed: 0.5,
                                              running: true, tick: 0 },
                        options: { ...lesson.options, phase: true } };
  const running = await open(url + "#" + encodeURIComponent(JSON.stringify(withRunning)));
  const q0 = await running.$eval("#valueQ", (f) => f.value);
  await running.waitForFunction((q0) => document.getElementById("valueQ").value !== q0, { timeout: 10000 }, q0);
  const opened = await running.evaluate(() => ({
    moving: window.abb.module._abb_path_running(0), label: document.getElementById("startStopQ").textContent,
    phase: document.getElementById("optPhase").checked, radius: document.getElementById("radiusQ").value,
  }));
  check("a fragment's running path of Q moves on in a new page", opened.moving && opened.label === "Stopp" &&
        opened.phase && opened.radius === "0,5", JSON.stringify(opened));
  await running.close();
  const hostile = { ...lesson, q_path: { ...withRunning.q_path, speed: 99 } };
  const refusedPage = await open(url + "#" + encodeURIComponent(JSON.stringify(hostile)));
  const refusal = await refusedPage.evaluate(() => ({
    box: document.getElementById("box").open ? document.getElementById("boxText").textContent : "",
    moving: window.abb.module._abb_animating(),
  }));
  check("a fragment with a refused path says why and shows the start picture", refusal.box !== "" && !refusal.moving &&
        (await fingerprint(refusedPage, "wcanvas")) === startW, JSON.stringify(refusal));
  await refusedPage.close();

  // In English: the controls' texts, the examples' captions, the English help.
  const english = await open(url, ["en-US", "en"]);
  await english.click("#parameters");
  await english.click("#helpButton");
  await english.waitForFunction(() => document.getElementById("helpFrame").contentDocument?.querySelector("h1"), { timeout: 10000 });
  const en = await english.evaluate(() => ({
    parameters: document.getElementById("parameters").textContent,
    start: document.getElementById("startStopQ").textContent,
    phase: document.getElementById("optPhase").parentElement.textContent.trim(),
    example: document.querySelector("#examples option[value=moebius]").textContent,
    help: document.getElementById("helpFrame").contentDocument.documentElement.lang,
  }));
  check("in English: the controls, the examples and the help", en.parameters === "Parameters …" && en.start === "Start" &&
        en.phase === "Colour picture" && en.example.startsWith("Möbius map") && en.help === "en", JSON.stringify(en));
  await english.close();

  check("still no console errors", errors.length === 0, errors.join(" | "));
  console.log(`figures: the Farbbild of SIN(Z) complete ${phaseTook} ms after the click, in ${phaseSteps[0]} slices ` +
              `(${phaseSteps[2].toFixed(0)} ms of steps), the longest step ${phaseSteps[1].toFixed(1)} ms`);
} finally {
  await closeBrowser();
  server.close();
}
process.exit(failures() ? 1 : 0);
