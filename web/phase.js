// The Farbbild on the page: the option beneath both views, on and off, and its refinement
// in short timer slices, one step of the model's each, each step drawing the views it
// names; the page's events get in between. page.timings counts the steps, their time and
// the longest one.
"use strict";

(window.abbExtensions ||= []).push((page) => {
  const { M, $, tr } = page;
  const option = Object.assign(document.createElement("input"), { type: "checkbox", id: "optPhase" });
  const label = document.createElement("label");
  label.append(option, " " + tr("Farbbild"));
  $("featurepanel").append(label);

  // A slice: one step while an image is pending; while the option is on, the slices look
  // again now and then, since any drawing may make a new image.
  let timer = null;
  function slice() {
    timer = null;
    if (!M._abb_phase()) return;
    // A W drawing under way first: a step's redraw would abandon it.
    if (page.drawing && page.drawing.pending()) {
      timer = setTimeout(slice, 20);
      return;
    }
    if (M._abb_phase_pending()) {
      const started = performance.now();
      const views = M._abb_phase_step();
      const took = performance.now() - started;
      page.timings.phaseSteps = (page.timings.phaseSteps || 0) + 1;
      page.timings.phaseBusy = (page.timings.phaseBusy || 0) + took;
      page.timings.phaseLongestStep = Math.max(page.timings.phaseLongestStep || 0, took);
      if (views & 4) page.say(page.text(M._abb_message()));
      else if (views) page.draw(views);
    }
    timer = setTimeout(slice, M._abb_phase_pending() ? 0 : 50);
  }
  function follow() {
    if (M._abb_phase() && timer === null) timer = setTimeout(slice, 0);
  }

  option.addEventListener("change", () => {
    page.draw(M._abb_set_phase(option.checked ? 1 : 0));
    follow();
  });
  page.commands["view.phase"] = { run: () => option.click() };
  page.onShow.push(() => {
    option.checked = M._abb_phase() !== 0;
    follow();
  });
});
