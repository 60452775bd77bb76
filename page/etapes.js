"use strict";
/* global N, $, el, compte, dansUnite, doublesDe, etatApres, D, caseDe, bords, ajusterGrille,
   naviguer */
/* exported listerEtapes, montrerEtape */
// The walk through the steps, on the view: the grid after each step, and
// the steps listed by sweep.

function dessinerEtape(vue, s) {
  const { P, etapes } = vue;
  const { valeurs, masques, retires } = etatApres(P, etapes, s);
  const e = s > 0 ? etapes[s - 1] : null;
  const doubles = doublesDe(P);
  for (let k = 0; k < N * N; ++k) {
    const td = vue.cellules[k],
      v = valeurs[k];
    const classes = bords(k);
    td.replaceChildren();
    td.dataset.v = v;
    td.removeAttribute("aria-invalid");
    td.removeAttribute("tabindex");
    let dit = caseDe(k) + "\u202f: ";
    if (v !== 0) {
      const donnee = P.depart[k] !== 0;
      classes.push(donnee ? "donnee" : "placee");
      td.appendChild(el("span", "valeur", String(v)));
      dit += v + (donnee ? ", donnée" : ", placée à l’étape " + vue.placeeA.get(k));
      if (doubles.has(k)) {
        classes.push("mal");
        td.appendChild(el("span", "marque", "en double"));
        dit += ", en double";
      }
    } else if (masques[k] === 0) {
      classes.push("mal");
      td.appendChild(el("span", "marque", "aucun candidat"));
      dit += "vide, aucun candidat";
      if (e && retires.has(k)) {
        const crayon = el("span", "crayon");
        crayon.appendChild(el("span", "retire", String(e.v)));
        td.appendChild(crayon);
      }
    } else {
      const crayon = el("span", "crayon"),
        liste = [];
      for (let d = 1; d <= N; ++d) {
        const present = (masques[k] >> d) & 1,
          retire = e && d === e.v && retires.has(k);
        crayon.appendChild(el("span", retire ? "retire" : "", present || retire ? String(d) : ""));
        if (present) liste.push(d);
      }
      td.appendChild(crayon);
      dit += "vide, candidats " + liste.join(" ");
      if (e && retires.has(k)) dit += ", le " + e.v + " vient d’être retiré";
    }
    if (e && k === e.k) {
      classes.push("ici");
      dit += ", placée à cette étape";
    } else if (e && e.u >= 0 && dansUnite(D.boites, e.u, k)) classes.push("unite");
    td.className = classes.join(" ");
    td.setAttribute("aria-label", dit);
  }
}

// The steps, grouped by sweep, in the data's words.
function listerEtapes(vue) {
  const liste = $("liste");
  const { P, etapes } = vue;
  liste.replaceChildren();
  vue.boutons = [];
  let k = 0;
  for (let b = 1; b <= P.balayages; ++b) {
    const titre = el("li", "balayage", D.mots.passage + " " + b);
    liste.appendChild(titre);
    const debut = k;
    for (; k < etapes.length && etapes[k].b === b; ++k) {
      const e = etapes[k],
        li = el("li");
      const bouton = el("button");
      bouton.appendChild(el("span", "numero", k + 1 + "."));
      bouton.appendChild(document.createTextNode(" " + e.v + " en " + caseDe(e.k)));
      bouton.appendChild(el("span", "raison", e.raison));
      bouton.type = "button";
      bouton.dataset.etape = k + 1;
      bouton.addEventListener("click", () => {
        naviguer(vue, Number(bouton.dataset.etape));
        montrerGrille();
      });
      vue.boutons.push(bouton);
      li.appendChild(bouton);
      liste.appendChild(li);
      for (const p of e.videes) {
        liste.appendChild(el("li", "videe", D.mots.videe.replace("@", caseDe(p))));
      }
    }
    if (k === debut) titre.textContent += D.mots.aucuneForcee;
  }
  if (P.balayages === 0) {
    liste.appendChild(el("li", "balayage", "Aucune case vide\u202f: rien à remplir."));
  }
}

// Brings the grid into view when a step is taken in the list with the
// grid out of sight, as on a phone, where the list is below it.
function montrerGrille() {
  const table = $("grille");
  const r = table.getBoundingClientRect();
  if (r.bottom < 0 || r.top > window.innerHeight) table.scrollIntoView({ block: "start" });
}

// Brings a step into view inside the list, when the list scrolls on its
// own; the page itself stays where the reader put it.
function montrer(bouton) {
  const liste = $("liste");
  const haut = bouton.offsetTop,
    bas = haut + bouton.offsetHeight;
  if (haut < liste.scrollTop) liste.scrollTop = haut;
  else if (bas > liste.scrollTop + liste.clientHeight) liste.scrollTop = bas - liste.clientHeight;
}

function montrerEtape(vue, s) {
  const total = vue.etapes.length;
  vue.courante = Math.max(0, Math.min(total, s));
  const courante = vue.courante;
  dessinerEtape(vue, courante);
  vue.boutons.forEach((b, i) => {
    if (i + 1 === courante) b.setAttribute("aria-current", "step");
    else b.removeAttribute("aria-current");
  });
  if (courante > 0) montrer(vue.boutons[courante - 1]);
  const e = courante > 0 ? vue.etapes[courante - 1] : null;
  $("etat").textContent = e
    ? "Étape " +
      courante +
      " sur " +
      total +
      "\u202f: " +
      e.v +
      " en " +
      caseDe(e.k) +
      " (" +
      e.raison +
      ")."
    : "Départ\u202f: " + compte(total, "étape", "étapes") + " à parcourir.";
  const active = document.activeElement;
  $("b-debut").disabled = $("b-prec").disabled = courante === 0;
  $("b-fin").disabled = $("b-suiv").disabled = courante === total;
  // A button that the walk just disabled keeps no focus: it goes to the
  // way back, or at the start to the way on, rather than to the page.
  if (active instanceof HTMLButtonElement && active.disabled) {
    (courante === 0 ? $("b-suiv") : $("b-prec")).focus();
  }
  document.body.classList.toggle("depart", courante === 0);
  ajusterGrille(vue);
}
