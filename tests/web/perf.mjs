// The page's speed figures, run by hand (not by test.sh): for each of the 26 functions
// applied to Z, on the start figure at dx 1 with the rays on, the simulation's ticks per
// second over about 3 s and the time from a formula's Enter to its W picture shown
// (median of 3, each after "Z" so that every sample is mapped anew); with the workers and
// with ?workers=0 (everything on the main thread). Also the first picture after
// navigation and the bytes transferred (the service worker left out: it fetches the site
// once more after the load), and the load average the figures were taken at.
//   node perf.mjs SITE_DIR [--modes=workers,main] [--functions=SIN,GAMMA] [--seconds=3]
import os from "node:os";
import { launch, serve } from "./harness.mjs";

const args = process.argv.slice(2);
const site = args.find((a) => !a.startsWith("--"));
const option = (name, fallback) => args.find((a) => a.startsWith(`--${name}=`))?.split("=")[1] ?? fallback;
if (!site) {
  console.error("usage: node perf.mjs SITE_DIR [--modes=workers,main] [--functions=SIN,GAMMA] [--seconds=3]");
  process.exit(2);
}
const modes = option("modes", "workers,main").split(",");
const functions = option("functions", "SQR SQRT EXP LN ABS SIN COS TAN COSH SINH TANH GAMMA BI0 BJ0 SEC CSC COT DN SN CN " +
                                      "RIEMANN TRE TIM COTH EI DIGAMMA").split(/[ ,]+/);
const seconds = Number(option("seconds", "3"));

const server = await serve(site);
const base = server.url;

const load = os.loadavg().map((l) => l.toFixed(2)).join(" ");

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const table = new Map(functions.map((f) => [f, {}]));
const firsts = {};
for (const mode of modes) {
  // Each mode in a browser of its own with an empty profile: a first visit.
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 800 });
    page.on("pageerror", (e) => console.error("page error:", e.message));
    // No service worker: its caching of the site after the load would count as the page's
    // bytes and take the machine while the figures are taken.
    await page.evaluateOnNewDocument(() => delete Navigator.prototype.serviceWorker);
    const before = server.bytes;
    await page.goto(base + (mode === "main" ? "?workers=0" : ""), { waitUntil: "load" });
    await page.waitForFunction("window.abbReady === true", { timeout: 120000 });
    firsts[mode] = { ms: await page.evaluate(() => window.abbTimings.firstPicture), bytes: server.bytes - before };
    // dx 1, the rays on.
    await page.evaluate(async () => {
      const dx = document.getElementById("dx");
      dx.value = "1";
      dx.dispatchEvent(new Event("change"));
      const rays = document.getElementById("optRays");
      if (!rays.checked) rays.click();
      await window.abbIdle();
    });
    for (const f of functions) {
      const formula = `${f}(Z)`;
      const figures = await page.evaluate(async (formula, seconds) => {
        const field = document.getElementById("formula");
        const enter = async (text) => {
          field.value = text;
          field.dispatchEvent(new Event("input"));
          const started = performance.now();
          field.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter" }));
          await window.abbIdle();
          await new Promise((r) => requestAnimationFrame(() => r()));
          return performance.now() - started;
        };
        const box = document.getElementById("box");
        const times = [];
        for (let k = 0; k < 3; k++) {
          await enter("Z");
          times.push(await enter(formula));
          if (box.open) box.close();
        }
        // The simulation for a while: frames shown per second.
        const draws = window.abbTimings.draws;
        const started = performance.now();
        document.getElementById("simulation").click();
        await new Promise((r) => setTimeout(r, seconds * 1000));
        document.getElementById("simulation").click();
        const ticks = (window.abbTimings.draws - draws) / ((performance.now() - started) / 1000);
        await window.abbIdle();
        if (box.open) box.close();
        return { times, ticks };
      }, formula, seconds);
      table.get(f)[mode] = figures;
      console.error(`${mode} ${formula}: ${figures.ticks.toFixed(1)} ticks/s, Enter ${figures.times.map((t) => t.toFixed(0)).join(" ")} ms`);
    }
  } finally {
    await close();
  }
}
server.close();

const head = ["function", ...modes.flatMap((m) => [`ticks/s ${m}`, `Enter ms ${m}`])];
const rows = [...table].map(([f, r]) => [`${f}(Z)`, ...modes.flatMap((m) => [r[m].ticks.toFixed(1), median(r[m].times).toFixed(0)])]);
const widths = head.map((h, i) => Math.max(h.length, ...rows.map((r) => r[i].length)));
const line = (cells) => "| " + cells.map((c, i) => (i ? c.padStart(widths[i]) : c.padEnd(widths[i]))).join(" | ") + " |";
console.log(`load average at the start: ${load}; at the end: ${os.loadavg().map((l) => l.toFixed(2)).join(" ")}; ` +
            `${os.cpus().length} cores`);
for (const m of modes) {
  console.log(`${m}: first picture ${firsts[m].ms.toFixed(0)} ms after navigation, ${firsts[m].bytes} bytes transferred`);
}
console.log(line(head));
console.log("|" + widths.map((w) => "-".repeat(w + 2)).join("|") + "|");
for (const r of rows) console.log(line(r));
