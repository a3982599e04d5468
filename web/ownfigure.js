// The dialog „Figur bearbeiten" (the button next to the figures, Ctrl+Shift+F): a figure
// of one's own as a list of pieces, each with a check box that draws or hides it; a piece
// is added by its kind, moved, deleted, and edited in the fields its kind lists (the
// module's field tables); „Übernehmen" hands the figure to the model, which draws it or
// refuses it with a message shown in the dialog, the field it names tinted. The figure
// being edited, its selection, the message and the field at fault live in the module's
// draft (webownfigure.cpp, the window's editor's too); this script shows it and hands it
// the user's actions.
"use strict";

(window.abbExtensions ||= []).push((page) => {
  const { M, $, text, tr } = page;
  const dialog = $("figureEditor");
  const list = $("figurePieces");
  const fields = $("figureFields");
  const message = $("figureMessage");
  const add = $("figureAdd");
  const kinds = JSON.parse(text(M._abb_own_kinds()));
  // Everything made here is in the page's language already: not for language.js to translate.
  const made = (tag) => Object.assign(document.createElement(tag), { translate: false });
  kinds.forEach((kind, i) => add.add(Object.assign(new Option(kind.name, String(i)), { translate: false })));
  const draft = () => JSON.parse(text(M._abb_own_draft()));

  // The list, the selected piece's fields, the buttons and the message, from the draft.
  function show() {
    const d = draft();
    list.replaceChildren();
    d.pieces.forEach((piece, i) => {
      const item = made("li");
      item.classList.toggle("selected", i === d.selected);
      item.classList.toggle("hidden", piece.hidden);
      const drawn = document.createElement("input");
      drawn.type = "checkbox";
      drawn.checked = !piece.hidden;
      drawn.title = tr("Zeichnen");
      drawn.addEventListener("change", () => {
        M._abb_own_set_drawn(i, drawn.checked ? 1 : 0);
        show();
      });
      const label = made("span");
      label.textContent = piece.summary;
      label.title = piece.summary;
      item.append(drawn, label);
      item.addEventListener("click", (e) => {
        if (e.target === drawn || d.selected === i) return;
        M._abb_own_select(i);
        show();
      });
      list.append(item);
    });
    showFields(d);
    $("figureUp").disabled = !d.canUp;
    $("figureDown").disabled = !d.canDown;
    $("figureDelete").disabled = !d.canDelete;
    message.textContent = d.message;
    message.hidden = !d.message;
  }

  function showFields(d) {
    fields.replaceChildren();
    const legend = made("legend");
    const piece = d.pieces[d.selected];
    legend.textContent = piece ? piece.name : tr("Stück");
    fields.append(legend);
    if (!piece) {
      const hint = made("p");
      hint.textContent = d.pieces.length ? tr("Ein Stück in der Liste wählen.")
                                         : tr("Noch keine Stücke: „Hinzufügen“ wählt eine Art.");
      fields.append(hint);
      return;
    }
    if (piece.kind === "drawn") {
      const note = made("p");
      note.textContent = tr("Mit der Maus gezeichnet, %1 Punkte.").replace("%1", () => piece.points);
      fields.append(note);
    }
    const fault = d.fault && d.fault.piece === d.selected ? d.fault.key : null;
    for (const f of piece.fields) {
      const row = made("label");
      row.className = "field";
      const input = document.createElement("input");
      input.dataset.key = f.key;
      if (f.type === "flag") {
        input.type = "checkbox";
        input.checked = f.text === "1";
        input.addEventListener("change", () => setText(d.selected, f.key, input.checked ? "1" : "0"));
        row.append(input, " " + f.label);
      } else {
        input.type = "text";
        input.value = f.text;
        input.spellcheck = false;
        input.autocomplete = "off";
        if (f.optional) input.placeholder = tr("wahlweise");
        input.classList.toggle("fault", f.key === fault);
        input.addEventListener("input", () => setText(d.selected, f.key, input.value));
        input.addEventListener("keydown", (e) => {
          if (e.key === "Enter") apply();
        });
        const caption = made("span");
        caption.textContent = f.label;
        row.append(caption, input);
      }
      fields.append(row);
    }
  }

  // A field typed: the piece's line in the list follows, and the field's tint while the
  // draft still names it (the fields themselves stay, with the focus in them).
  function setText(i, key, value) {
    page.withBytes(page.utf8(key), (k) => page.withBytes(page.latin1(value), (v) => M._abb_own_set_text(i, k, v)));
    const d = draft();
    const line = list.children[i]?.querySelector("span");
    if (line) line.textContent = line.title = d.pieces[i].summary;
    const fault = d.fault && d.fault.piece === i ? d.fault.key : null;
    fields.querySelectorAll("input[type=text]").forEach((input) => input.classList.toggle("fault", input.dataset.key === fault));
  }

  function apply() {
    const views = M._abb_own_apply();
    show();
    if (draft().message) return false;
    page.draw(views);
    page.showControls();
    return true;
  }

  add.addEventListener("change", () => {
    if (add.value === "") return;
    M._abb_own_add(Number(add.value));
    add.value = "";
    show();
    fields.querySelector("input[type=text]")?.focus();
  });
  $("figureUp").addEventListener("click", () => {
    M._abb_own_move(-1);
    show();
  });
  $("figureDown").addEventListener("click", () => {
    M._abb_own_move(1);
    show();
  });
  $("figureDelete").addEventListener("click", () => {
    M._abb_own_delete();
    show();
  });
  $("figureApply").addEventListener("click", apply);
  $("figureClose").addEventListener("click", () => dialog.close());
  // Undo and redo in a field are the field's, not the model's.
  dialog.addEventListener("keydown", (e) => {
    const key = e.key.toLowerCase();
    if (e.ctrlKey && (key === "z" || key === "y") && e.target.tagName === "INPUT") e.stopPropagation();
  });

  // Opened at the model's figure of one's own, unless one being edited is not applied yet.
  function open() {
    M._abb_own_refresh();
    show();
    if (!dialog.open) dialog.show();
  }
  $("editFigure").addEventListener("click", open);
  page.commands["figure.edit"] = { run: open, key: true };
  // After undo, a lesson or the fragment: the dialog follows the model's figure.
  page.onShow.push(() => {
    if (!dialog.open) return;
    M._abb_own_refresh();
    show();
  });

  page.ownFigure = { open, apply, show };
});
