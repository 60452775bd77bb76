"use strict";
/* global N, $, el, crayonDe, texteDuNom, nommer, D, bords, remplirGrille */
/* exported preparerFiches, imprimerFiches */
// The printed sheets: every start grid, one a page, to print in one go
// (#fiches).

// The sheets, with a way back to the page's own start (`revenir`), not
// back in history, which may lead out of the page.
function preparerFiches(revenir) {
  const feuilles = $("feuilles");
  feuilles.replaceChildren();
  const bouton = (texte, f) => {
    const b = el("button", "retour", texte);
    b.type = "button";
    b.addEventListener("click", f);
    feuilles.appendChild(b);
  };
  bouton("Revenir à la grille", revenir);
  bouton("Imprimer", () => window.print());
  D.puzzles.forEach((p, i) => {
    const feuille = el("section", "feuille");
    feuille.appendChild(nommer(el("h2"), texteDuNom(p.nom)));
    const t = el("table", "grille");
    remplirGrille(t, (td, r, c) => {
      const k = r * N + c;
      td.className = bords(k).join(" ");
      if (p.depart[k] !== 0) {
        td.classList.add("donnee");
        td.appendChild(el("span", "valeur", String(p.depart[k])));
      } else {
        td.appendChild(crayonDe(p.avant[k], ""));
      }
    });
    feuille.appendChild(t);
    feuille.appendChild(document.querySelector(".nom-date").cloneNode(true));
    feuille.dataset.puzzle = i + 1;
    feuilles.appendChild(feuille);
  });
}

// Prints every sheet; printed, the page comes back from the sheets by
// itself.
function imprimerFiches(montrerAdresse) {
  if (location.hash !== "#fiches") history.pushState(null, "", "#fiches");
  montrerAdresse();
  window.addEventListener("afterprint", () => history.back(), { once: true });
  window.print();
}
