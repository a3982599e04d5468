// Two fingers on a view zoom it about their midpoint and pan it with them (the model's
// Pinch and ZPinch). The page's one-finger gestures (the Z view's mouse, the W view's pan)
// end where they are when the second finger comes down, and do not see the pinch.
"use strict";
(window.abbExtensions ||= []).push((page) => {
  const { M } = page;
  for (const [view, canvas] of [[0, page.zCanvas], [1, page.wCanvas]]) {
    const pointers = new Map();  // pointer id -> position in the canvas's pixels
    let last = null;             // midpoint and distance at the last move of the pinch
    const at = (e) => {
      const r = canvas.getBoundingClientRect();
      return [(e.clientX - r.left) * (canvas.width / r.width), (e.clientY - r.top) * (canvas.height / r.height)];
    };
    const measure = () => {
      const [a, b] = pointers.values();
      return { mid: [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2], distance: Math.hypot(a[0] - b[0], a[1] - b[1]) };
    };
    // Listened to on the view's box in the capture phase: before the canvas's own listeners.
    const box = canvas.parentElement;
    box.addEventListener("pointerdown", (e) => {
      if (e.target !== canvas) return;
      pointers.set(e.pointerId, at(e));
      if (pointers.size < 2) return;
      e.stopPropagation();
      if (last) return;  // a third finger changes nothing
      const [x, y] = [...pointers.values()][0].map(Math.floor);
      // The first finger's press on the Z view ends as a release (the model's Z mouse).
      if (view === 0) page.draw(M._abb_z_release(x, y, 0) & 3);
      if (view === 1) page.draw(M._abb_pan_release(x, y));
      canvas.setPointerCapture(e.pointerId);
      last = measure();
    }, true);
    box.addEventListener("pointermove", (e) => {
      if (!pointers.has(e.pointerId)) return;
      pointers.set(e.pointerId, at(e));
      if (!last) return;
      e.stopPropagation();
      const now = measure();
      const factor = last.distance > 0 && now.distance > 0 ? now.distance / last.distance : 1;
      const views = M._abb_pinch(view, factor, now.mid[0], now.mid[1], now.mid[0] - last.mid[0], now.mid[1] - last.mid[1]);
      last = now;
      page.draw(views);
    }, true);
    const lift = (e) => {
      if (!pointers.delete(e.pointerId) || !last) return;
      e.stopPropagation();
      if (pointers.size < 2) {
        last = null;
        M._abb_pinch_end();
      }
    };
    box.addEventListener("pointerup", lift, true);
    box.addEventListener("pointercancel", lift, true);
  }
});
