// What the browser tests share: the site served from a free port of localhost (counting
// the bytes and files it sends), Debian's Chromium started headless with a profile of its
// own (puppeteer-core; no browser is downloaded), and the checks' report.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };

// The folder `site` on http://127.0.0.1:PORT/ (url); nothing outside it is served.
export async function serve(site) {
  const root = path.resolve(site);
  const served = { url: "", bytes: 0, requested: [] };
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = path.normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^\/+/, "") || "index.html";
    } catch {
      res.writeHead(400).end();
      return;
    }
    const file = path.resolve(root, name);
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      served.bytes += data.length;
      served.requested.push(name);
      res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" }).end(data);
    });
  });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  served.url = `http://127.0.0.1:${server.address().port}/`;
  served.close = () => server.close();
  return served;
}

// Headless Chromium ($CHROMIUM or Debian's); close() ends it and removes its profile.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "abb-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// check(name, ok, detail) prints a line per check; failures() counts the failed ones.
export function checks() {
  let failed = 0;
  return {
    check(name, ok, detail = "") {
      console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
      if (!ok) failed++;
    },
    failures: () => failed,
  };
}
