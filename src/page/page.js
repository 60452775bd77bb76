"use strict";
(function () {
  const D = JSON.parse(document.getElementById("donnees").textContent);
  const N = 9;
  const $ = (id) => document.getElementById(id);
  const el = (nom, classe, texte) => {
    const e = document.createElement(nom);
    if (classe) e.className = classe;
    if (texte !== undefined) e.textContent = texte;
    return e;
  };
  // What the explanation recorded draws the page: the box of each cell,
  // and for each step the lists that lost its digit.
  const boite = (k) => D.boites[k];
  const doubles = new Set(D.doubles.map(([r, c]) => r * N + c));
  const placeeA = new Map(D.etapes.map((e, i) => [e.r * N + e.c, i + 1]));

  // The grid, the lists and what the last step removed, after s steps.
  function etat(s) {
    const valeurs = D.depart.slice(),
      masques = D.avant.slice();
    let retires = [];
    for (let i = 0; i < s; ++i) {
      const e = D.etapes[i],
        bit = 1 << e.v;
      valeurs[e.r * N + e.c] = e.v;
      masques[e.r * N + e.c] = 0;
      const enleves = e.retirees.map(([r, c]) => r * N + c);
      for (const p of enleves) masques[p] &= ~bit;
      if (i === s - 1) retires = enleves;
    }
    return { valeurs, masques, retires };
  }

  function dansUnite(e, k) {
    const r = Math.floor(k / N),
      c = k % N;
    if (e.regle === "ligne") return r === e.r;
    if (e.regle === "colonne") return c === e.c;
    if (e.regle === "boite") return boite(k) === boite(e.r * N + e.c);
    return false;
  }

  // The grid, built once: a table with its row and column headers.
  const table = $("grille"),
    cellules = [];
  const tete = table.createTHead().insertRow();
  const coin = el("th");
  coin.setAttribute("aria-hidden", "true");
  tete.appendChild(coin);
  for (let c = 0; c < N; ++c) {
    const th = el("th", "", String(c));
    th.scope = "col";
    th.setAttribute("aria-label", "colonne " + c);
    tete.appendChild(th);
  }
  const corps = table.createTBody();
  for (let r = 0; r < N; ++r) {
    const ligne = corps.insertRow();
    const th = el("th", "", String(r));
    th.scope = "row";
    th.setAttribute("aria-label", "ligne " + r);
    ligne.appendChild(th);
    for (let c = 0; c < N; ++c) {
      const td = ligne.insertCell();
      td.dataset.r = r;
      td.dataset.c = c;
      cellules.push(td);
    }
  }

  // Thick lines around each box.
  function bords(r, c) {
    const k = r * N + c;
    return [
      r === 0 || boite(k) !== boite(k - N) ? "b-haut" : "",
      c === 0 || boite(k) !== boite(k - 1) ? "b-gauche" : "",
      r === N - 1 ? "b-bas" : "",
      c === N - 1 ? "b-droite" : "",
    ].filter(Boolean);
  }

  function dessiner(s) {
    const { valeurs, masques, retires } = etat(s);
    const e = s > 0 ? D.etapes[s - 1] : null;
    const enleves = new Set(retires);
    for (let k = 0; k < N * N; ++k) {
      const td = cellules[k],
        r = Math.floor(k / N),
        c = k % N,
        v = valeurs[k];
      const classes = bords(r, c);
      td.replaceChildren();
      td.dataset.v = v;
      let dit = "ligne " + r + ", colonne " + c + " : ";
      if (v !== 0) {
        const donnee = D.depart[k] !== 0;
        classes.push(donnee ? "donnee" : "placee");
        td.appendChild(el("span", "valeur", String(v)));
        dit += v + (donnee ? ", donnee" : ", placee a l'etape " + placeeA.get(k));
        if (doubles.has(k)) {
          classes.push("mal");
          td.appendChild(el("span", "marque", "en double"));
          dit += ", en double";
        }
      } else if (masques[k] === 0) {
        classes.push("mal");
        td.appendChild(el("span", "marque", "aucun candidat"));
        dit += "vide, aucun candidat";
        if (e && enleves.has(k)) {
          const crayon = el("span", "crayon");
          crayon.appendChild(el("span", "retire", String(e.v)));
          td.appendChild(crayon);
        }
      } else {
        const crayon = el("span", "crayon"),
          liste = [];
        for (let d = 1; d <= N; ++d) {
          const present = (masques[k] >> d) & 1,
            retire = e && d === e.v && enleves.has(k);
          crayon.appendChild(
            el("span", retire ? "retire" : "", present || retire ? String(d) : ""),
          );
          if (present) liste.push(d);
        }
        td.appendChild(crayon);
        dit += "vide, candidats " + liste.join(" ");
        if (e && enleves.has(k)) dit += ", le " + e.v + " vient d'etre retire";
      }
      if (e && k === e.r * N + e.c) {
        classes.push("ici");
        dit += ", placee a cette etape";
      } else if (e && dansUnite(e, k)) classes.push("unite");
      td.className = classes.join(" ");
      td.setAttribute("aria-label", dit);
    }
  }

  // The steps, grouped by sweep.
  const liste = $("liste"),
    boutons = [];
  let k = 0;
  for (let b = 1; b <= D.balayages; ++b) {
    const titre = el("li", "balayage", "Balayage " + b);
    liste.appendChild(titre);
    const debut = k;
    for (; k < D.etapes.length && D.etapes[k].b === b; ++k) {
      const e = D.etapes[k],
        li = el("li");
      const bouton = el("button", "", k + 1 + ". [" + e.r + "][" + e.c + "] = " + e.v);
      bouton.appendChild(el("span", "raison", e.raison));
      bouton.type = "button";
      bouton.dataset.etape = k + 1;
      bouton.addEventListener("click", () => aller(Number(bouton.dataset.etape)));
      boutons.push(bouton);
      li.appendChild(bouton);
      liste.appendChild(li);
      for (const [r, c] of e.videes) {
        liste.appendChild(el("li", "videe", "[" + r + "][" + c + "] n'a plus aucun candidat"));
      }
    }
    if (k === debut) titre.textContent += " : aucune case forcee, la fermeture s'arrete.";
  }
  if (D.balayages === 0)
    liste.appendChild(el("li", "balayage", "Aucune case ouverte : rien a fermer."));
  for (const ligne of D.lecture) $("lecture").appendChild(el("li", "", ligne));
  const verdict = $("verdict");
  verdict.textContent = "Verdict : " + D.verdict;
  verdict.className = D.sorte;

  // Brings a step into view inside the list, when the list scrolls on its
  // own; the page itself stays where the reader put it.
  function montrer(bouton) {
    const haut = bouton.offsetTop,
      bas = haut + bouton.offsetHeight;
    if (haut < liste.scrollTop) liste.scrollTop = haut;
    else if (bas > liste.scrollTop + liste.clientHeight) liste.scrollTop = bas - liste.clientHeight;
  }

  const total = D.etapes.length;
  let courante = 0;
  function aller(s) {
    courante = Math.max(0, Math.min(total, s));
    dessiner(courante);
    boutons.forEach((b, i) => {
      if (i + 1 === courante) b.setAttribute("aria-current", "step");
      else b.removeAttribute("aria-current");
    });
    if (courante > 0) montrer(boutons[courante - 1]);
    const e = courante > 0 ? D.etapes[courante - 1] : null;
    $("etat").textContent = e
      ? "Etape " +
        courante +
        " sur " +
        total +
        " : [" +
        e.r +
        "][" +
        e.c +
        "] = " +
        e.v +
        ", " +
        e.raison +
        "."
      : "Depart : " + total + (total < 2 ? " etape" : " etapes") + " a parcourir.";
    $("b-debut").disabled = $("b-prec").disabled = courante === 0;
    $("b-fin").disabled = $("b-suiv").disabled = courante === total;
  }
  $("b-debut").addEventListener("click", () => aller(0));
  $("b-prec").addEventListener("click", () => aller(courante - 1));
  $("b-suiv").addEventListener("click", () => aller(courante + 1));
  $("b-fin").addEventListener("click", () => aller(total));
  document.addEventListener("keydown", (ev) => {
    if (ev.altKey || ev.ctrlKey || ev.metaKey) return;
    const cible = { ArrowRight: courante + 1, ArrowLeft: courante - 1, Home: 0, End: total }[
      ev.key
    ];
    if (cible === undefined) return;
    ev.preventDefault();
    aller(cible);
  });
  const selonAdresse = () => aller(location.hash === "#fin" ? total : courante);
  window.addEventListener("hashchange", selonAdresse);
  aller(location.hash === "#fin" ? total : 0);
})();
