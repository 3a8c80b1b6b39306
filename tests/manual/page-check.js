// Injected into a copy of manual.html by tests/manual/check-manual. Once the page has
// loaded, it writes what it found into a pre element of id manual-check, for chromium
// --dump-dom to hand back: a count of pictures and links, one "fault" line per fault,
// the page's height and each section's top.
window.addEventListener ("load", () => {
    const faults = [];
    const viewportWidth = document.documentElement.clientWidth;

    const images = Array.from (document.images);
    for (const image of images) {
        if (! image.src.startsWith ("data:"))
            faults.push ("picture not inlined: " + image.getAttribute ("src"));
        else if (! image.complete || image.naturalWidth === 0)
            faults.push ("picture does not decode: " + (image.alt || image.src.slice (0, 40)));
    }

    const links = Array.from (document.querySelectorAll ("a[href]"));
    for (const link of links) {
        const href = link.getAttribute ("href");
        if (href.startsWith ("#")) {
            if (document.getElementById (decodeURIComponent (href.slice (1))) === null)
                faults.push ("link to nowhere in the page: " + href);
        } else if (! /^(https?|mailto):/.test (href)) {
            faults.push ("link to a file beside the page: " + href);
        }
    }

    // Nothing may reach past the window's width, nor overflow its own box sideways.
    for (const element of document.body.querySelectorAll ("*")) {
        const box = element.getBoundingClientRect();
        const name = element.tagName.toLowerCase() + (element.id ? "#" + element.id : "");
        if (box.width > 0 && (box.right > viewportWidth + 1 || box.left < -1))
            faults.push ("runs off the page: " + name + " (" + Math.round (box.left) + " to " + Math.round (box.right) + " px)");
        else if (element.scrollWidth > element.clientWidth + 1 && getComputedStyle (element).display !== "inline")
            faults.push ("wider than its box: " + name + " (" + element.scrollWidth + " px in " + element.clientWidth + ")");
    }

    if (document.documentElement.scrollWidth > viewportWidth)
        faults.push ("the page scrolls sideways: " + document.documentElement.scrollWidth + " px in " + viewportWidth);

    // What was found, then how tall the page is and where each section starts (for
    // the screenshots), one item a line.
    const lines = ["pictures " + images.length + ", links " + links.length, ...faults.map ((fault) => "fault " + fault)];
    lines.push ("height " + document.documentElement.scrollHeight);
    for (const heading of document.querySelectorAll ("h2"))
        lines.push ("section " + (heading.id || heading.parentElement.id) + " " + Math.round (heading.getBoundingClientRect().top + window.scrollY));

    const result = document.createElement ("pre");
    result.id = "manual-check";
    result.textContent = lines.join ("\n");
    document.body.appendChild (result);
});
