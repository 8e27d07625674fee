// How the page is shown: whole, or framed in another page with only the
// box, the message, the views and the picture (and the stepper where the
// link opens it); and the zoom of the views and the picture.
const root = document.documentElement;
const zoomChoice = document.getElementById("zoom");

export function showEmbedded(withStepper) {
  root.dataset.embed = withStepper ? "stepper" : "plain";
}

// How tall the page is when framed, at the width it has now: measured with
// the framed look put on and taken off again before anything is drawn.
export function heightEmbedded(withStepper) {
  const was = root.dataset.embed;
  showEmbedded(withStepper);
  const main = document.querySelector("main");
  const scrollBar = root.scrollWidth > root.clientWidth ? 20 : 0;
  const height = main.getBoundingClientRect().height + scrollBar;
  if (was === undefined) {
    delete root.dataset.embed;
  } else {
    root.dataset.embed = was;
  }
  return height;
}

export function showZoom(zoom) {
  root.style.setProperty("--zoom", String(zoom / 100));
  zoomChoice.value = String(zoom);
}

export function listenToZoom(changed) {
  zoomChoice.addEventListener("change", () => changed(Number(zoomChoice.value)));
}
