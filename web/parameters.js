// The parameters Q and P on the page, as the window's dialog „Parameter" has them: for each
// a field for its value (read by the module as a typed value; a refused one tints the
// field and shows why, and changes nothing), a small plane in which a click or a drag
// moves it, and its path (circle or segment, speed, start
// and stop); „Zurücksetzen" sets both to 0 and stops them. A running path ticks at the
// model's 20 ms (the model keeps the point where it is unless the simulation runs, whose
// ticks then move Q and P too).
"use strict";

(window.abbExtensions ||= []).push((page) => {
  const { M, $, tr } = page;
  const panel = document.createElement("fieldset");
  panel.id = "parameterpanel";
  panel.hidden = true;
  panel.translate = false;  // its texts are in the page's language already
  $("panel").after(panel);

  const make = (tag, props = {}, ...children) => {
    const e = Object.assign(document.createElement(tag), props);
    e.append(...children);
    return e;
  };
  const labelled = (text, field) => make("label", {}, text + " ", field);

  // The controls of one letter; which: 0 Q, 1 P.
  function row(which, letter) {
    const r = { which, letter, edited: false };
    r.value = make("input", { id: "value" + letter, type: "text", className: "pvalue", spellcheck: false, autocomplete: "off",
                              title: tr("Eine Zahl wie in der Formel, etwa 0,5-I/3; Enter übernimmt") });
    r.message = make("div", { id: "message" + letter, className: "pmessage", hidden: true });
    r.shape = make("select", { id: "shape" + letter }, make("option", { value: "0" }, tr("Kreis")),
                   make("option", { value: "1" }, tr("Strecke")));
    const field = (name, value) => make("input", { id: name + letter, type: "text", className: "ppath", value, spellcheck: false });
    r.centre = field("centre", "0");
    r.radius = field("radius", "1");
    r.from = field("from", "-1");
    r.to = field("to", "1");
    r.circle = make("span", {}, labelled(tr("Mitte"), r.centre), " ", labelled(tr("Radius"), r.radius));
    r.segment = make("span", { hidden: true }, labelled(tr("von"), r.from), " ", labelled(tr("bis"), r.to));
    r.speed = make("input", { id: "speed" + letter, type: "number", min: "0.01", max: "10", step: "0.05", value: "0.25",
                              title: tr("Umläufe oder Durchläufe je Sekunde") });
    r.startStop = make("button", { id: "startStop" + letter, type: "button" }, tr("Start"));
    const size = M._abb_plane_size();
    r.plane = make("canvas", { id: "plane" + letter, width: size, height: size, className: "pplane" });
    r.plane.setAttribute("aria-label", tr("Ebene von %1").replace("%1", letter));
    const box = make("div", { className: "prow" },
      make("div", {}, make("label", { htmlFor: r.value.id }, letter + " ="), " ", r.value),
      r.message,
      make("div", { className: "pbody" }, r.plane, make("div", { className: "ppathbox" },
        make("div", {}, labelled(tr("Bahn"), r.shape)), r.circle, r.segment,
        make("div", {}, labelled(tr("Tempo"), r.speed), " /s"), make("div", {}, r.startStop))));
    panel.append(box);

    // A click or a drag in the plane puts the value there and stops its path; one step of undo.
    let down = false;
    const at = (e) => [Math.floor(e.offsetX), Math.floor(e.offsetY)];
    const put = (e) => {
      r.edited = false;
      r.message.hidden = true;
      r.value.classList.remove("fault");
      page.draw(M._abb_plane_at(which, ...at(e)));
      refresh();
    };
    r.plane.addEventListener("pointerdown", (e) => {
      if (e.button !== 0) return;
      r.plane.setPointerCapture(e.pointerId);
      down = true;
      put(e);
    });
    r.plane.addEventListener("pointermove", (e) => {
      if (down) put(e);
    });
    const up = () => {
      if (!down) return;
      down = false;
      M._abb_plane_release();
      page.saveStateSoon();
    };
    r.plane.addEventListener("pointerup", up);
    r.plane.addEventListener("pointercancel", up);

    r.shape.addEventListener("change", () => {
      r.circle.hidden = r.shape.value !== "0";
      r.segment.hidden = r.shape.value === "0";
    });
    r.value.addEventListener("input", () => (r.edited = true));
    r.value.addEventListener("keydown", (e) => {
      if (e.key !== "Enter") return;
      e.preventDefault();
      const views = page.withBytes(page.latin1(r.value.value), (at) => M._abb_set_parameter(which, at));
      if (say(r)) return;
      r.edited = false;
      page.draw(views);
      refresh();
      follow();
    });
    r.startStop.addEventListener("click", () => {
      if (M._abb_path_running(which)) {
        M._abb_stop_path(which);
        page.saveStateSoon();
      } else {
        // The four texts stay in the module's memory for the one call.
        const texts = [r.centre, r.radius, r.from, r.to].map((f) => page.latin1(f.value));
        const views = page.withBytes(texts[0], (c) => page.withBytes(texts[1], (rad) =>
          page.withBytes(texts[2], (f) => page.withBytes(texts[3], (t) =>
            M._abb_start_path(which, Number(r.shape.value), c, rad, f, t, r.speed.valueAsNumber)))));
        if (say(r)) return;
        r.edited = false;
        page.draw(views);
      }
      refresh();
      follow();
    });
    return r;
  }

  // The model's message after an operation of this row: shown with the value's field
  // tinted, true when there was one (the operation was refused).
  function say(r) {
    const message = page.text(M._abb_message());
    r.message.textContent = message;
    r.message.hidden = !message;
    r.value.classList.toggle("fault", message !== "");
    return message !== "";
  }

  const rows = [row(0, "Q"), row(1, "P")];
  const reset = make("button", { id: "parameterReset", type: "button", title: tr("P = Q = 0, Bewegungen angehalten") },
                     tr("Zurücksetzen"));
  panel.append(make("div", { className: "prow" }, reset));
  reset.addEventListener("click", () => {
    page.draw(M._abb_reset_parameters());
    for (const r of rows) {
      r.edited = false;
      r.message.hidden = true;
      r.value.classList.remove("fault");
    }
    refresh();
    page.saveStateSoon();
  });

  const toggle = make("button", { id: "parameters", type: "button" }, tr("Parameter …"));
  $("featurepanel").append(toggle);
  toggle.addEventListener("click", () => {
    panel.hidden = !panel.hidden;
    toggle.classList.toggle("on", !panel.hidden);
  });
  page.commands["function.parameters"] = { run: () => toggle.click() };

  // The values and motions as the model holds them; a field being typed in keeps its text.
  function refresh() {
    for (const r of rows) {
      if (!(r.edited && document.activeElement === r.value)) {
        r.value.value = page.text(M._abb_parameter_text(r.which));
        r.edited = false;
      }
      r.startStop.textContent = M._abb_path_running(r.which) ? tr("Stopp") : tr("Start");
      const size = r.plane.width;
      const pixels = new Uint8ClampedArray(M.HEAPU8.buffer, M._abb_plane_pixels(r.which), size * size * 4);
      r.plane.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(pixels), size, size), 0, 0);
    }
  }
  // The path fields of a letter whose path the model holds (an opened lesson's).
  function showPaths() {
    for (const r of rows) {
      const path = JSON.parse(page.text(M._abb_path(r.which)));
      if (path.segment === undefined) continue;
      r.shape.value = path.segment ? "1" : "0";
      r.shape.dispatchEvent(new Event("change"));
      if (path.segment) {
        r.from.value = path.from;
        r.to.value = path.to;
      } else {
        r.centre.value = path.centre;
        r.radius.value = path.radius;
      }
      r.speed.value = String(Math.round(path.speed * 100) / 100);
    }
  }

  // The paths' ticks, while one runs: every 20 ms (page.tickInterval), later when a drawing takes longer. While
  // the simulation runs, its ticks move Q and P and these only show the values.
  let timer = null;
  function tick() {
    timer = null;
    const started = performance.now();
    if (!M._abb_simulating()) page.draw(M._abb_tick(page.motion()));
    refresh();
    if (M._abb_animating()) timer = setTimeout(tick, Math.max(0, page.tickInterval - (performance.now() - started)));
  }
  function follow() {
    if (M._abb_animating() && timer === null) timer = setTimeout(tick, page.tickInterval);
  }

  page.onShow.push(() => {
    showPaths();
    refresh();
    follow();
  });
  page.parameters = { refresh, follow };
});
