// The page's language: German, or English where the browser's first English or German
// language is English (the desktop's rule, in the module); ?lang=en or ?lang=de in the
// address overrides. app.js calls window.abbLanguage(M) once the module is there, before
// anything gives a text: it sets the module's language (its band, boxes, readout,
// figures and numbers follow), <html lang>, and answers
//   lang                "de" or "en"
//   tr(german, n)       a text of the page in the language (texts of context "Seite" in
//                       translations/rarerovi_en.ts, listed in web/webtexts.cpp, then
//                       those shared with the window: "Controls" and the commands'); with a
//                       count n its form for n with "%n" filled
//   translate(root)     the static texts under root (text, title, aria-label, placeholder,
//                       alt) in the language; an element with translate="no" and a text
//                       without letters are left as they are. German changes nothing.
"use strict";

window.abbLanguage = function abbLanguage(M) {
  // A string argument as UTF-8 in the module's memory, the answer back as a string.
  function call(fn, s, ...rest) {
    const size = M.lengthBytesUTF8(s) + 1;
    const at = M._malloc(size);
    try {
      M.stringToUTF8(s, at, size);
      return M.UTF8ToString(fn(at, ...rest));
    } finally {
      M._free(at);
    }
  }

  const asked = new URLSearchParams(location.search).get("lang");
  const wished = asked === "en" || asked === "de" ? [asked]
    : navigator.languages && navigator.languages.length ? [...navigator.languages] : [navigator.language || ""];
  const lang = call(M._abb_set_language, wished.join(","));
  document.documentElement.lang = lang;

  const known = new Map();
  function tr(german, n) {
    german = String(german);
    if (n !== undefined) return call(M._abb_tr, german, Math.min(2147483647, Math.max(-1, Math.trunc(Number(n)) || 0)));
    if (!known.has(german)) known.set(german, call(M._abb_tr, german, -1));
    return known.get(german);
  }

  const attributes = ["title", "aria-label", "placeholder", "alt"];
  const wanted = (s) => /\p{L}/u.test(s);
  // The texts under root that are the page's to translate: [get, set] pairs.
  function texts(root) {
    const found = [];
    const open = (el) => el && !el.closest("[translate=no], script, style");
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const t = node.nodeValue.trim();
      if (t && wanted(t) && open(node.parentElement)) {
        found.push([t, (english) => (node.nodeValue = node.nodeValue.replace(t, english))]);
      }
    }
    const elements = root.querySelectorAll ? [root, ...root.querySelectorAll("*")] : [];
    for (const el of elements) {
      if (!el.getAttribute || !open(el)) continue;
      for (const name of attributes) {
        const t = (el.getAttribute(name) || "").trim();
        if (t && wanted(t)) found.push([t, (english) => el.setAttribute(name, english)]);
      }
    }
    return found;
  }
  function translate(root) {
    if (lang === "de") return;
    for (const [german, set] of texts(root)) {
      const english = tr(german);
      if (english !== german) set(english);
    }
  }

  return { lang, tr, translate, texts };
};
