// The style sheets that the page links disabled, since its first picture
// does not wait for them (the rules for print, index.html): fetched once the
// picture is on screen, rather than sharing the network with what it needs.
export function linkLateStyles(document) {
  for (const link of document.querySelectorAll('link[rel="stylesheet"][disabled]')) link.removeAttribute("disabled");
}
