"use strict";
/* global N, $, el, nomDUnite */
/* exported D, caseDe, uniteDe, remplirGrille, construireGrille, bords, marquerChoix, dire, ajusterGrille */
// The page's data, and the grid that every mode draws in.

const D = JSON.parse(document.getElementById("donnees").textContent);
// Cell k's and unit u's names, as the page's data give them (units:
// rows 0 to 8, columns 9 to 17, boxes 18 to 26; named from 1 to 9).
const caseDe = (k) =>
  D.case.replace("@", String(Math.floor(k / 9) + 1)).replace("@", String((k % 9) + 1));
const uniteDe = (u) => nomDUnite(D, u);

// A grid's table: its row and column headers, numbered from 1 as the
// page counts, and `cellule(td, r, c)` called on each cell.
function remplirGrille(table, cellule) {
  const tete = table.createTHead().insertRow();
  const coin = el("th");
  coin.setAttribute("aria-hidden", "true");
  tete.appendChild(coin);
  const enTete = (i, portee, mot) => {
    const th = el("th", "", String(i + 1));
    th.scope = portee;
    th.setAttribute("aria-label", mot + " " + (i + 1));
    return th;
  };
  for (let c = 0; c < N; ++c) tete.appendChild(enTete(c, "col", "colonne"));
  const corps = table.createTBody();
  for (let r = 0; r < N; ++r) {
    const ligne = corps.insertRow();
    ligne.appendChild(enTete(r, "row", "ligne"));
    for (let c = 0; c < N; ++c) cellule(ligne.insertCell(), r, c);
  }
}

// The grid, built once, whose cells call choisir(k) when clicked;
// returns the cells.
function construireGrille(choisir) {
  const cellules = [];
  remplirGrille($("grille"), (td, r, c) => {
    td.dataset.r = r;
    td.dataset.c = c;
    td.addEventListener("click", () => choisir(r * N + c));
    cellules.push(td);
  });
  return cellules;
}

// Thick lines around each box.
function bords(k) {
  const r = Math.floor(k / N),
    c = k % N;
  return [
    r === 0 || D.boites[k] !== D.boites[k - N] ? "b-haut" : "",
    c === 0 || D.boites[k] !== D.boites[k - 1] ? "b-gauche" : "",
    r === N - 1 ? "b-bas" : "",
    c === N - 1 ? "b-droite" : "",
  ].filter(Boolean);
}

// The marks of the cell being filled, in a grid of `valeurs`: the cell,
// the cells of its row, column and box, lightly, and the other copies
// of its digit.
function marquerChoix(vue, classes, k, valeurs) {
  const choisie = vue.choisie;
  if (choisie < 0) return;
  const r = Math.floor(k / N),
    c = k % N,
    rc = Math.floor(choisie / N),
    cc = choisie % N;
  if (k === choisie) classes.push("choisie");
  else if (r === rc || c === cc || D.boites[k] === D.boites[choisie]) classes.push("voisine");
  if (k !== choisie && valeurs[choisie] !== 0 && valeurs[k] === valeurs[choisie])
    classes.push("meme-chiffre");
}

function dire(vue, texte) {
  $("etat").textContent = texte;
  ajusterGrille(vue);
}

// The grid as large as the window lets it be, its cells square, all in
// view with its controls and, in practice or entry, its pad. On a
// landscape window the style sets the controls, the pad and the messages
// beside the grid, above the side column, so that the grid has the
// window's height whatever they hold; elsewhere the controls and the
// messages stand above it, the pad below, and the side column beside it
// on a wide window. Measured again after a change, as the headers grow
// with the cells.
const kCaseMin = 26; // px: still a cell to tap and to read
const kPetiteCase = 50; // px: at most, a cell where a mark's words are too small to read
const kLargeurACote = 48; // rem: from this window width the side column goes beside the grid
const kColonneCote = 20; // rem: the side column's narrowest
const kListeMin = 10; // rem: the list of steps beside the grid, at its shortest
const kEssais = 3; // measures: the headers follow the cells, which the first sets
function ajusterGrille(vue) {
  if (document.body.classList.contains("toutes")) return;
  const racine = document.documentElement;
  const rem = parseFloat(window.getComputedStyle(racine).fontSize);
  const principal = document.querySelector("main");
  const style = window.getComputedStyle(principal);
  const large =
    principal.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  const aCote = window.getComputedStyle(document.querySelector(".plateau")).display === "contents";
  const cote =
    aCote || window.innerWidth >= kLargeurACote * rem
      ? kColonneCote * rem + parseFloat(style.columnGap)
      : 0;
  const premiere = vue.cellules[0];
  for (let fois = 0; fois < kEssais; ++fois) {
    const haut = premiere.getBoundingClientRect().top + window.scrollY;
    const entete = premiere.getBoundingClientRect().left - $("grille").getBoundingClientRect().left;
    const dessous = vue.mode === "etapes" || aCote ? 0 : $("pave").offsetHeight + rem;
    const parHauteur = (window.innerHeight - haut - dessous - rem / 2) / N;
    const parLargeur = (large - cote - entete) / N;
    const cellule = Math.max(kCaseMin, Math.floor(Math.min(parHauteur, parLargeur)));
    racine.classList.toggle("petites-cases", cellule <= kPetiteCase);
    if (racine.style.getPropertyValue("--case-ecran") === cellule + "px") break;
    racine.style.setProperty("--case-ecran", cellule + "px");
  }
  // Beside the grid, the list of steps ends at the window's bottom.
  const liste = $("liste");
  const bas = window.innerHeight - liste.getBoundingClientRect().top - window.scrollY - rem / 2;
  const place = aCote ? Math.max(kListeMin * rem, bas) + "px" : "";
  if (liste.style.maxHeight !== place) liste.style.maxHeight = place;
}
