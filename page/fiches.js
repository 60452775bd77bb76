"use strict";
/* global N, $, el, crayonDe, texteDuNom, nommer, D, bords */
/* exported preparerFiches, imprimerFiches */
// The printed sheets: every start grid, one a page, to print in one go
// (#fiches).

function preparerFiches() {
  const feuilles = $("feuilles");
  feuilles.replaceChildren();
  const retour = el("button", "retour", "Revenir à la grille");
  retour.type = "button";
  retour.addEventListener("click", () => history.back());
  feuilles.appendChild(retour);
  D.puzzles.forEach((p, i) => {
    const feuille = el("section", "feuille");
    feuille.appendChild(nommer(el("h2"), texteDuNom(p.nom)));
    const t = el("table", "grille");
    for (let r = 0; r < N; ++r) {
      const ligne = t.insertRow();
      for (let c = 0; c < N; ++c) {
        const k = r * N + c,
          td = ligne.insertCell();
        td.className = bords(k).join(" ");
        if (p.depart[k] !== 0) {
          td.classList.add("donnee");
          td.appendChild(el("span", "valeur", String(p.depart[k])));
        } else {
          td.appendChild(crayonDe(p.avant[k], ""));
        }
      }
    }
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
