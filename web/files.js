// Files of the page: lessons opened from a file („Öffnen …", Ctrl+O) and saved as a
// download („Speichern …", Ctrl+S), and the views saved as PNG (1×, 2×, 4×) or SVG
// („Bild speichern …", Ctrl+B) as the window's export dialog offers them, with the
// message band and the readout when asked. The module
// reads, draws and names; this script only moves bytes between files and the module.
"use strict";

(window.abbExtensions ||= []).push((page) => {
  const { M, $, text, tr } = page;
  let lessonName = null; // the lesson last opened or saved: the name to save under

  // Two byte strings into the module's memory at once.
  function withTwo(a, b, call) {
    return page.withBytes(a, (pa) => page.withBytes(b, (pb) => call(pa, pb)));
  }

  // A download: the system's save dialog where the browser has one, else a link's
  // download (window.abbPlainDownloads forces the link, as the tests do).
  async function download(blob, name, description, type, extension) {
    if (window.showSaveFilePicker && !window.abbPlainDownloads) {
      try {
        const handle = await window.showSaveFilePicker({
          suggestedName: name,
          types: [{ description, accept: { [type]: [extension] } }],
        });
        const out = await handle.createWritable();
        await out.write(blob);
        await out.close();
        return handle.name;
      } catch (e) {
        if (e.name === "AbortError") return null; // the user cancelled
        if (e.name !== "SecurityError" && e.name !== "TypeError") {
          page.say(tr("Die Datei konnte nicht gespeichert werden: %1").replace("%1", () => e.message));
          return null;
        }
      }
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    return name;
  }

  // --- lessons -----------------------------------------------------------------------

  const input = document.createElement("input");
  input.type = "file";
  input.id = "lessonFile";
  input.accept = ".vabb";
  input.hidden = true;
  document.body.append(input);

  // A file's bytes, at most one more than a lesson may have (the module refuses it then).
  async function openFile(file) {
    const limit = M._abb_lesson_limit();
    let bytes;
    try {
      bytes = new Uint8Array(await file.slice(0, limit + 1).arrayBuffer());
    } catch (e) {
      page.say(tr("Die Datei „%1“ kann nicht gelesen werden: %2").replace("%1", () => file.name).replace("%2", () => e.message));
      return false;
    }
    const views = withTwo(page.utf8(file.name), bytes, (name, at) => M._abb_open_lesson(name, at, bytes.length));
    if (!page.showOpened(views)) return false;
    lessonName = file.name;
    return true;
  }
  input.addEventListener("change", async () => {
    const file = input.files[0];
    input.value = ""; // the same file again is a change too
    if (file) await openFile(file);
  });

  async function saveLesson() {
    const lesson = text(M._abb_state(page.motion()));
    const name = lessonName || text(M._abb_lesson_name());
    const saved = await download(new Blob([lesson], { type: "application/json" }), name,
                                 tr("Lektionen"), "application/json", ".vabb");
    if (saved) lessonName = saved;
  }

  // --- pictures ----------------------------------------------------------------------

  // The window's choices: a part and a format; the size for PNG.
  const choices = [
    [tr("Beide Ansichten als PNG"), 0, "png"], [tr("Beide Ansichten als SVG"), 0, "svg"],
    [tr("Z-Ansicht als PNG"), 1, "png"], [tr("Z-Ansicht als SVG"), 1, "svg"],
    [tr("W-Ansicht als PNG"), 2, "png"], [tr("W-Ansicht als SVG"), 2, "svg"],
  ];
  const dialog = $("exportDialog");
  const choice = $("exportChoice");
  const scale = $("exportScale");
  // Options made here are in the page's language already: not for language.js to translate.
  const option = (label, value) => Object.assign(new Option(label, value), { translate: false });
  choices.forEach(([label], i) => choice.add(option(label, String(i))));
  [[tr("Bildschirmgröße"), 1], ["2×", 2], ["4×", 4]].forEach(([label, s]) => scale.add(option(label, String(s))));
  const showScale = () => (scale.disabled = choices[Number(choice.value)][2] !== "png");
  choice.addEventListener("change", showScale);

  // The picture of a part as a PNG blob, or null with the module's message said.
  function pngOf(part, times, notes) {
    if (M._abb_export_png(part, times, notes ? 1 : 0) !== 0) {
      page.say(text(M._abb_message()));
      return null;
    }
    const width = M._abb_export_width();
    const height = M._abb_export_height();
    const pixels = new Uint8ClampedArray(M.HEAPU8.buffer, M._abb_export_pixels(), width * height * 4);
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
    M._abb_export_done();
    return new Promise((ok) => canvas.toBlob(ok, "image/png"));
  }

  async function savePicture(index, times, extras = false) {
    const [, part, format] = choices[index];
    await page.drawing.idle();  // the pictures and texts of the drawing under way
    const name = text(M._abb_export_name(format === "svg" ? 1 : 0));
    if (format === "svg") {
      const at = M._abb_export_svg(part, extras ? 1 : 0);
      if (!at) {
        page.say(text(M._abb_message()));
        return;
      }
      await download(new Blob([text(at)], { type: "image/svg+xml" }), name, tr("SVG-Grafik"), "image/svg+xml", ".svg");
    } else {
      const blob = await pngOf(part, times, extras);
      if (blob) await download(blob, name, tr("PNG-Bild"), "image/png", ".png");
    }
  }
  $("exportSave").addEventListener("click", () => {
    dialog.close();
    savePicture(Number(choice.value), Number(scale.value), $("exportExtras").checked);
  });
  $("exportCancel").addEventListener("click", () => dialog.close());
  function openExport() {
    showScale();
    if (!dialog.open) dialog.showModal();
  }

  $("openLesson").addEventListener("click", () => input.click());
  $("saveLesson").addEventListener("click", saveLesson);
  $("savePicture").addEventListener("click", openExport);
  // The commands of the table, with their keys (menu.js).
  page.commands["file.open"] = { run: () => input.click(), key: true };
  page.commands["file.save"] = { run: saveLesson, key: true };
  page.commands["file.savePicture"] = { run: openExport, key: true };

  // For the tests: the same steps without the dialogs.
  page.files = { openFile, saveLesson, savePicture };
});
