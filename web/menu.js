// The page's menu bar, built from the module's command table (abb_commands, the window's
// menus): „Datei" to „Hilfe" with the commands the page has (page.commands, which app.js
// and the other scripts fill), their keys and ticks; an entry does what the page's button
// for it does. The keys of the commands the page takes from the keyboard come from the same
// table: no script keeps a key map of its own. Loaded after the other scripts, so that
// their commands are there.
"use strict";

(window.abbExtensions ||= []).push((page) => {
  const { M, $ } = page;
  const table = JSON.parse(page.text(M._abb_commands()));
  const german = !String(page.lang || "de").startsWith("en");

  // A key of the table, taken apart by the module (its key as a key event names it), as a
  // key event matches it.
  const matches = (k, e) => e.ctrlKey === k.ctrl && e.altKey === k.alt && e.shiftKey === k.shift &&
    e.key.toLowerCase() === k.key.toLowerCase();
  const shown = (text) => (german ? text.replace(/Ctrl\+/g, "Strg+").replace(/Shift\+/g, "Umschalt+") : text);

  const keyed = [];  // [shortcut, command id]
  const entries = new Map();  // id -> its menu entry
  const bar = Object.assign(document.createElement("nav"), { id: "menubar", translate: false });
  bar.setAttribute("role", "menubar");
  let open = null;  // the menu shown
  function close() {
    if (!open) return;
    open.list.hidden = true;
    open.title.setAttribute("aria-expanded", "false");
    open = null;
  }
  // The states as the model has them now, each time a menu opens.
  function showStates() {
    const states = JSON.parse(page.text(M._abb_command_states()));
    for (const [id, item] of entries) {
      const state = states[id];
      if (!state) continue;
      item.setAttribute("aria-disabled", String(!state.enabled));
      if (item.getAttribute("role") === "menuitemcheckbox") item.setAttribute("aria-checked", String(state.checked));
    }
  }
  function run(id) {
    const command = page.commands[id];
    if (command) command.run();
  }
  // A command that only changes the model (the table says which) needs no script of its
  // own: the model runs it, the page draws and shows the controls as the model has them.
  // Ctrl with a digit stays the browser's (it chooses a tab).
  function onModel(entry) {
    return {
      run: () => {
        page.draw(page.withBytes(page.latin1(entry.id), (at) => M._abb_run_command(at)));
        page.showControls();
      },
      key: !entry.keys.some((key) => /^Ctrl\+\d$/.test(key)),
    };
  }

  for (const menu of table.menus) {
    const box = Object.assign(document.createElement("div"), { className: "menu" });
    const title = Object.assign(document.createElement("button"), { type: "button", id: "menu-" + menu.id, className: "menutitle" });
    title.textContent = menu.text;
    title.setAttribute("aria-haspopup", "menu");
    title.setAttribute("aria-expanded", "false");
    const list = Object.assign(document.createElement("ul"), { className: "menulist", hidden: true });
    list.setAttribute("role", "menu");
    let lineDue = false;
    for (const entry of menu.entries) {
      if (!entry) {
        lineDue = list.children.length > 0;
        continue;
      }
      if (!page.commands[entry.id] && entry.model) page.commands[entry.id] = onModel(entry);
      const command = page.commands[entry.id];
      if (!command) continue;  // the window's only (no such function on the page)
      if (lineDue) list.append(Object.assign(document.createElement("li"), { className: "menuline", role: "separator" }));
      lineDue = false;
      const item = document.createElement("li");
      item.dataset.id = entry.id;
      item.setAttribute("role", entry.checkable ? "menuitemcheckbox" : "menuitem");
      item.tabIndex = -1;
      const text = Object.assign(document.createElement("span"), { className: "menutext" });
      text.textContent = entry.text;
      const keys = Object.assign(document.createElement("span"), { className: "menukeys" });
      // Only a key the page takes (Ctrl++ and Ctrl+F stay the browser's zoom and find).
      keys.textContent = command.key && entry.keys.length ? shown(entry.keys[0]) : "";
      item.append(text, keys);
      item.addEventListener("click", () => {
        if (item.getAttribute("aria-disabled") === "true") return;
        close();
        run(entry.id);
      });
      list.append(item);
      entries.set(entry.id, item);
      if (command.key) for (const key of entry.shortcuts) keyed.push([key, entry.id]);
    }
    if (!list.children.length) continue;
    const self = { title, list };
    title.addEventListener("click", () => {
      const was = open === self;
      close();
      if (was) return;
      showStates();
      list.hidden = false;
      title.setAttribute("aria-expanded", "true");
      open = self;
    });
    // With one menu open, the others open on hover, as in a menu bar.
    title.addEventListener("pointerenter", () => {
      if (open && open !== self) title.click();
    });
    box.append(title, list);
    bar.append(box);
  }
  $("window").prepend(bar);
  document.addEventListener("pointerdown", (e) => {
    if (open && !bar.contains(e.target)) close();
  });

  // A key of a command the page takes: that command, where its rule lets it (not while its
  // menu entry is off).
  function commandKey(e) {
    for (const [key, id] of keyed) {
      if (!matches(key, e)) continue;
      const command = page.commands[id];
      if (typeof command.key === "function" && !command.key(e)) return;
      if (e.key === "Escape" && open) {
        close();
        return;
      }
      close();
      // Plain keys (Enter, Esc) keep their default; the others are the page's alone.
      if (e.ctrlKey || e.altKey || /^F\d+$/.test(e.key)) e.preventDefault();
      command.run();
      return;
    }
  }
  document.addEventListener("keydown", commandKey);
  page.commandKey = commandKey;
  page.menu = { close, showStates, run };
});
