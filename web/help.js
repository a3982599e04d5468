// The help on the page: the window's help page (German, or English when the page's
// language is English) in a panel beside the views, opened by „Hilfe" and F1, closed by
// its button and Escape. Its links to examples open them.
"use strict";

(window.abbExtensions ||= []).push((page) => {
  const { $, tr } = page;
  const button = Object.assign(document.createElement("button"), { id: "helpButton", type: "button", title: "F1" });
  button.textContent = tr("Hilfe");
  $("featurepanel").append(button);

  // Its texts are in the page's language already.
  const dialog = Object.assign(document.createElement("dialog"), { id: "help", translate: false });
  const frame = Object.assign(document.createElement("iframe"), { id: "helpFrame", title: tr("Hilfe") });
  const tab = Object.assign(document.createElement("a"), { id: "helpTab", target: "_blank", rel: "noopener" });
  tab.textContent = tr("In neuem Tab öffnen");
  const close = Object.assign(document.createElement("button"), { id: "helpClose", type: "button" });
  close.textContent = tr("Schließen");
  const bar = document.createElement("div");
  bar.className = "helpbar";
  bar.append(tab, close);
  dialog.append(bar, frame);
  document.body.append(dialog);

  const pageOf = () => (String(page.lang || "de").startsWith("en") ? "help.html" : "hilfe.html");
  function open() {
    const file = pageOf();
    if (frame.getAttribute("src") !== file) frame.src = file;
    tab.href = file;
    if (!dialog.open) dialog.show();
    frame.focus();
  }
  const shut = () => dialog.open && dialog.close();
  // Escape is the panel's own key; F1 is the command's (menu.js).
  function keys(e) {
    if (e.key === "Escape" && dialog.open && !page.box.open) {
      e.preventDefault();
      shut();
    }
  }
  button.addEventListener("click", open);
  close.addEventListener("click", shut);
  document.addEventListener("keydown", keys);
  page.commands["help.open"] = { run: open, key: true };
  // Within the help page: its keys as the page's, and "beispiel:ID" opens that example.
  frame.addEventListener("load", () => {
    const doc = frame.contentDocument;
    if (!doc) return;
    doc.addEventListener("keydown", keys);
    doc.addEventListener("keydown", (e) => page.commandKey && page.commandKey(e));
    doc.addEventListener("click", (e) => {
      const link = e.target.closest && e.target.closest("a[href^='beispiel:']");
      if (!link) return;
      e.preventDefault();
      if (page.openExample) page.openExample(link.getAttribute("href").slice("beispiel:".length));
    });
  });
  page.help = { open, close: shut };
});
