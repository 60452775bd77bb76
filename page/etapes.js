"use strict";
/* global N, $, el, compte, chiffresDe, dansUnite, doublesDe, etatApres, eleveDe, finDe, majuscule, fini, D, caseDe, bords, ajusterGrille,
   naviguer */
/* exported listerEtapes, montrerEtape, marquesDuMotif, crayonBarre, regleDite */
// The walk through the steps, on the view: the grid after each step, and
// the steps listed by sweep.

// Only the cells whose drawing changes are drawn again: a step changes a
// few, and drawing all 81 took most of a step's time. What a cell shows is
// kept as one string in vue.peint, which any other mode's drawing clears.
function dessinerEtape(vue, s) {
  const { P, etapes } = vue;
  const { valeurs, masques, retires } = etatApres(P, etapes, s);
  const e = s > 0 ? etapes[s - 1] : null;
  const motif = marquesDuMotif(e && e.marche ? e : null);
  const unites = !e ? [] : e.marche ? e.unites : e.u >= 0 ? [e.u] : [];
  const doubles = doublesDe(P);
  for (let k = 0; k < N * N; ++k) {
    const v = valeurs[k];
    const classes = bords(k);
    const barres = retires.get(k) || 0;
    const noeuds = motif.noeuds.get(k) || 0;
    let marque = "";
    let dit = caseDe(k) + "\u202f: ";
    if (v !== 0) {
      const donnee = P.depart[k] !== 0;
      const eleve = eleveDe(P, k);
      if (eleve) classes.push(...eleve.classes);
      else classes.push(donnee ? "donnee" : "placee");
      dit +=
        v +
        (eleve
          ? ", " + eleve.mots
          : donnee
            ? ", donnée"
            : ", placée à l’étape " + vue.placeeA.get(k));
      if (doubles.has(k)) marque = "en double";
      if (marque) dit += ", " + marque;
    } else {
      if (masques[k] === 0) marque = "aucun candidat";
      dit += "vide, " + (marque || "candidats " + chiffresDe(masques[k]).join(" "));
      if (barres !== 0) dit += ", " + retraitDit(barres);
    }
    if (marque) classes.push("mal");
    if (e && !e.marche && k === e.k) {
      classes.push("ici");
      dit += ", placée à cette étape";
    } else if (motif.cases.has(k)) {
      classes.push("motif");
      dit += ", dans le motif";
    }
    if (e && e.marche && barres !== 0) classes.push("perd");
    const ailleurs = !(e && k === e.k && !e.marche) && !motif.cases.has(k);
    if (ailleurs && unites.some((u) => dansUnite(D.boites, u, k))) classes.push("unite");
    const peint = [v, masques[k], barres, noeuds, classes.join(" "), dit].join("|");
    if (vue.peint[k] === peint) continue;
    vue.peint[k] = peint;
    const td = vue.cellules[k];
    td.replaceChildren();
    td.dataset.v = v;
    td.removeAttribute("aria-invalid");
    td.removeAttribute("tabindex");
    if (v !== 0) td.appendChild(el("span", "valeur", String(v)));
    if (marque) td.appendChild(el("span", "marque", marque));
    if (v === 0 && (masques[k] !== 0 || barres !== 0))
      td.appendChild(crayonBarre(masques[k], barres, noeuds));
    td.className = classes.join(" ");
    td.setAttribute("aria-label", dit);
  }
}

// A ladder step's marks on the grid: its cells, its units, and a chain's
// candidates (cell -> mask), none for a closing.
function marquesDuMotif(m) {
  const noeuds = new Map();
  for (const n of m ? m.chaine || [] : []) {
    const k = Math.floor(n / 10);
    noeuds.set(k, (noeuds.get(k) || 0) | (1 << (n % 10)));
  }
  return { cases: new Set(m ? m.cases : []), unites: m ? m.unites : [], noeuds };
}

// A blank cell's candidates, those just removed struck and a chain's in
// bold.
function crayonBarre(masque, barres, noeuds) {
  const crayon = el("span", "crayon");
  for (let d = 1; d <= N; ++d) {
    const bit = 1 << d;
    const classe = barres & bit ? "retire" : noeuds & bit ? "noeud" : "";
    crayon.appendChild(el("span", classe, (masque | barres) & bit ? String(d) : ""));
  }
  return crayon;
}

const retraitDit = (barres) => {
  const chiffres = chiffresDe(barres);
  return (
    (chiffres.length > 1 ? "les " : "le ") +
    chiffres.join(" et ") +
    (chiffres.length > 1 ? " viennent d’être retirés" : " vient d’être retiré")
  );
};

// The steps, grouped by sweep, in the data's words; with the ladder, its
// heading after the two rules' last sweep, and each ladder step after the
// sweep it follows, its rule told the first time it comes.
function listerEtapes(vue) {
  const liste = $("liste");
  const { P, etapes } = vue;
  liste.replaceChildren();
  vue.boutons = [];
  const ajouter = (k, texte, raison) => {
    const li = el("li", etapes[k].marche ? "marche" : "");
    const bouton = el("button");
    bouton.appendChild(el("span", "numero", k + 1 + "."));
    bouton.appendChild(document.createTextNode(" " + texte));
    if (raison) bouton.appendChild(el("span", "raison", raison));
    bouton.type = "button";
    bouton.dataset.etape = k + 1;
    bouton.addEventListener("click", () => {
      naviguer(vue, Number(bouton.dataset.etape));
      montrerGrille();
    });
    vue.boutons.push(bouton);
    li.appendChild(bouton);
    liste.appendChild(li);
  };
  const regles = new Set();
  let k = 0;
  for (let b = 1; b <= finDe(P, vue.echelle).balayages; ++b) {
    const titre = el("li", "balayage", D.mots.passage + " " + b);
    liste.appendChild(titre);
    const debut = k;
    for (; k < etapes.length && !etapes[k].marche && etapes[k].b === b; ++k) {
      const e = etapes[k];
      ajouter(k, e.v + " en " + caseDe(e.k), e.raison);
      for (const p of e.videes) {
        liste.appendChild(el("li", "videe", D.mots.videe.replace("@", caseDe(p))));
      }
    }
    if (k === debut) titre.textContent += D.mots.aucuneForcee;
    if (vue.echelle && P.echelle && b === P.balayages)
      liste.appendChild(el("li", "echelle", D.mots.echelle));
    for (; k < etapes.length && etapes[k].marche && etapes[k].apres === b; ++k) {
      const m = etapes[k];
      ajouter(k, m.texte);
      if (!regles.has(m.regle)) {
        regles.add(m.regle);
        liste.appendChild(el("li", "regle", regleDite(m.regle)));
      }
    }
  }
  if (P.balayages === 0) {
    liste.appendChild(el("li", "balayage", "Aucune case vide\u202f: rien à remplir."));
  }
  taillerImpression(liste);
}

// Printed, the steps take the room of their column: a few steps large,
// each on up to two lines, many at the size where a step holds on one.
const kColonneImprimee = 680; // pt: the steps' height on an A4 page
const kLignesParEtape = 2.4; // two lines of 1.2
const kImprimeMin = 6.5; // pt
const kImprimeMax = 9; // pt: the page's own text
function taillerImpression(liste) {
  const taille = kColonneImprimee / (kLignesParEtape * liste.children.length);
  liste.classList.toggle("ample", taille > kImprimeMin);
  liste.style.setProperty("--imprime", Math.min(kImprimeMax, Math.max(kImprimeMin, taille)) + "pt");
}

// A rule of the ladder, named and told in one sentence.
const regleDite = (regle) => {
  const [nom, explication] = D.regles[regle];
  return majuscule(nom) + "\u202f: " + explication.charAt(0).toLowerCase() + explication.slice(1);
};

// Brings the grid into view when a step is taken in the list with the
// grid out of sight, as on a phone, where the list is below it.
function montrerGrille() {
  const table = $("grille");
  const r = table.getBoundingClientRect();
  if (r.bottom < 0 || r.top > window.innerHeight) table.scrollIntoView({ block: "start" });
}

// Brings a step into view inside the list, with its rule's sentence after
// it, when the list scrolls on its own; the page itself stays where the
// reader put it.
function montrer(bouton) {
  const liste = $("liste");
  const suivant = bouton.parentElement.nextElementSibling;
  const dernier = suivant && suivant.classList.contains("regle") ? suivant : bouton;
  const haut = bouton.offsetTop,
    bas = dernier.offsetTop + dernier.offsetHeight;
  if (haut < liste.scrollTop) liste.scrollTop = haut;
  else if (bas > liste.scrollTop + liste.clientHeight) liste.scrollTop = bas - liste.clientHeight;
}

function montrerEtape(vue, s) {
  const total = vue.etapes.length;
  vue.courante = Math.max(0, Math.min(total, s));
  const courante = vue.courante;
  dessinerEtape(vue, courante);
  for (const b of $("liste").querySelectorAll("[aria-current]")) b.removeAttribute("aria-current");
  if (courante > 0) vue.boutons[courante - 1].setAttribute("aria-current", "step");
  const e = courante > 0 ? vue.etapes[courante - 1] : null;
  $("etat").textContent = !e
    ? "Départ\u202f: " + compte(total, "étape", "étapes") + " à parcourir."
    : "Étape " +
      courante +
      " sur " +
      total +
      // A ladder step's words hold their own colon.
      (e.marche
        ? ", " + fini(e.texte)
        : "\u202f: " + e.v + " en " + caseDe(e.k) + " (" + e.raison + ").");
  const active = document.activeElement;
  $("b-debut").disabled = $("b-prec").disabled = courante === 0;
  $("b-fin").disabled = $("b-suiv").disabled = courante === total;
  // A button that the walk just disabled keeps no focus: it goes to the
  // way back, or at the start to the way on, rather than to the page.
  if (active instanceof HTMLButtonElement && active.disabled) {
    (courante === 0 ? $("b-suiv") : $("b-prec")).focus();
  }
  document.body.classList.toggle("depart", courante === 0);
  // What measures the page comes after all that changes it: one layout.
  if (courante > 0) montrer(vue.boutons[courante - 1]);
  ajusterGrille(vue);
}
