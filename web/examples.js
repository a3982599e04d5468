// The examples „Beispiele" on the page: a list of the model's example lessons; choosing one
// opens it as the window does (page.openExample also serves the help's links).
"use strict";

(window.abbExtensions ||= []).push((page) => {
  const { M, $, tr } = page;
  const list = document.createElement("select");
  list.id = "examples";
  list.title = tr("Beispiele");
  const first = new Option(tr("Beispiele …"), "");
  first.disabled = true;
  list.append(first);
  for (let i = 0; i < M._abb_example_count(); i++) {
    const id = page.text(M._abb_example_id(i));
    list.append(new Option(page.text(M._abb_example_caption(i)), id));
  }
  list.value = "";
  $("featurepanel").append(list);

  // Opens the example of this id; true when it was opened, else its message is shown.
  function openExample(id) {
    return page.showOpened(page.withBytes(page.latin1(id), (at) => M._abb_open_example(at)));
  }
  list.addEventListener("change", () => {
    const id = list.value;
    list.value = "";
    if (id) openExample(id);
  });
  page.openExample = openExample;
  // The menu „Beispiele" (menu.js).
  for (let i = 0; i < M._abb_example_count(); i++) {
    const id = page.text(M._abb_example_id(i));
    page.commands["example." + id] = { run: () => openExample(id) };
  }
});
