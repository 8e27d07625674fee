// Runs before the page is first drawn. The page holds its default text's
// conversion, written in when it was made; a link may name another text,
// a language or a set, and until the core shows what it names, that
// conversion is not shown.
if (location.hash.length > 1) {
  document.documentElement.classList.add("link-opening");
}
