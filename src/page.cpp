#include "page.hpp"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

namespace sudoku {

namespace {

// The length of the well-formed UTF-8 sequence starting at texte[i], or 0.
std::size_t sequenceUtf8(std::string_view texte, std::size_t i) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
    const unsigned char tete = octet(i);
    std::size_t longueur = 0;
    unsigned minimum = 0;  // the smallest code point of that length
    if (tete < 0x80) {
        return 1;
    }
    if (tete >= 0xC2 && tete <= 0xDF) {
        longueur = 2;
        minimum = 0x80;
    } else if (tete >= 0xE0 && tete <= 0xEF) {
        longueur = 3;
        minimum = 0x800;
    } else if (tete >= 0xF0 && tete <= 0xF4) {
        longueur = 4;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + longueur > texte.size()) {
        return 0;
    }
    constexpr unsigned kBitsTete = 7;
    unsigned point = tete & ((1U << (kBitsTete - longueur)) - 1);
    for (std::size_t k = 1; k < longueur; ++k) {
        if ((octet(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        point = point << 6 | (octet(i + k) & 0x3FU);
    }
    const bool substitut = point >= 0xD800 && point <= 0xDFFF;
    return point >= minimum && point <= 0x10FFFF && !substitut ? longueur : 0;
}

// Calls garder(sequence) on each well-formed UTF-8 sequence of `texte` and
// remplacer() for each byte that starts none.
template <typename Garder, typename Remplacer>
void parcourirUtf8(std::string_view texte, Garder&& garder, Remplacer&& remplacer) {
    for (std::size_t i = 0; i < texte.size();) {
        const std::size_t longueur = sequenceUtf8(texte, i);
        if (longueur == 0) {
            remplacer();
            ++i;
        } else {
            garder(texte.substr(i, longueur));
            i += longueur;
        }
    }
}

// {"name":value,...} from values already written as JSON.
std::string objetJson(std::initializer_list<std::pair<std::string_view, std::string>> champs) {
    std::string json = "{";
    for (const auto& [nom, valeur] : champs) {
        json += (json.size() > 1 ? "," : "") + chaineJson(nom) + ":" + valeur;
    }
    return json + "}";
}

std::string tableauJson(const auto& valeurs) {
    std::string json = "[";
    for (const auto& v : valeurs) {
        json += (json.size() > 1 ? "," : "") + std::to_string(v);
    }
    return json + "]";
}

std::string casesJson(const std::vector<Position>& cases) {
    std::string json = "[";
    for (const Position p : cases) {
        json += (json.size() > 1 ? ",[" : "[") + std::to_string(p.ligne) + "," +
                std::to_string(p.colonne) + "]";
    }
    return json + "]";
}

constexpr std::array<const char*, 4> kRegles = {"seul", "ligne", "colonne", "boite"};

std::string etapesJson(const Explication& e) {
    std::string json = "[";
    for (int k = 0; k < e.journal.nombre; ++k) {
        const Fermeture& f = e.journal.fermetures[k];
        const std::vector<Position> videes(f.videes.begin(), f.videes.begin() + f.nbVidees);
        json += std::string(k == 0 ? "" : ",") +
                objetJson({{"b", std::to_string(f.balayage)},
                           {"r", std::to_string(f.cellule.ligne)},
                           {"c", std::to_string(f.cellule.colonne)},
                           {"v", std::to_string(f.valeur)},
                           {"regle", chaineJson(kRegles[static_cast<std::size_t>(f.regle)])},
                           {"unite", std::to_string(numeroUniteDe(f))},
                           {"raison", chaineJson(raisonDe(f))},
                           {"videes", casesJson(videes)}});
    }
    return json + "]";
}

// The reading summary, one string a line.
std::string lectureJson(const Explication& e) {
    std::string json = "[";
    for (const std::string& ligne : lignesLecture(e)) {
        json += (json.size() > 1 ? "," : "") + chaineJson(ligne);
    }
    return json + "]";
}

std::string donneesJson(const Explication& e) {
    std::array<std::int32_t, kNbCases> depart{};
    std::array<int, kNbCases> avant{};
    std::vector<Position> doubles;
    for (int k = 0; k < kNbCases; ++k) {
        depart[k] = e.depart[k / kCote][k % kCote];
        avant[k] = e.avant[k / kCote][k % kCote].masque;
    }
    for (const Doublon& d : e.doublons) {
        doubles.push_back(d.premiere);
        doubles.push_back(d.seconde);
    }
    const std::string sorte = contradictoire(e)      ? "contradictoire"
                              : e.ouvertesApres == 0 ? "resolue"
                                                     : "bloquee";
    return objetJson({{"nom", chaineJson(e.entreeStandard ? "l'entree standard" : e.nom)},
                      {"depart", tableauJson(depart)},
                      {"avant", tableauJson(avant)},
                      {"etapes", etapesJson(e)},
                      {"balayages", std::to_string(e.journal.balayages)},
                      {"doubles", casesJson(doubles)},
                      {"lecture", lectureJson(e)},
                      {"verdict", chaineJson(verdictDe(e))},
                      {"sorte", chaineJson(sorte)}});
}

constexpr std::string_view kDebut = R"(<!DOCTYPE html>
<html lang="fr">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Sudoku explique : @NOM@</title>
<style>
:root { --trait: #222; --fin: #999; --donnee: #111; --placee: #0b57d0; --ici: #ffe08a;
        --unite: #e8f0fe; --mal: #b3261e; --fond-mal: #fde7e4; }
* { box-sizing: border-box; }
body { margin: 0; font: 16px/1.4 system-ui, sans-serif; color: #111; background: #fff; }
header { padding: .6rem 1rem; border-bottom: 1px solid #ddd; }
h1 { font-size: 1.25rem; margin: 0; }
h2 { font-size: 1.05rem; margin: .2rem 0 .4rem; }
.fichier { margin: .1rem 0 0; color: #444; overflow-wrap: anywhere; }
main { display: flex; flex-wrap: wrap; gap: 1rem 2rem; padding: 1rem; align-items: flex-start; }
.plateau { flex: 0 1 34rem; min-width: 0; }
.cote { flex: 1 1 20rem; min-width: 0; }
#verdict { font-weight: 600; padding: .4rem .6rem; border-left: .35rem solid var(--fin); margin: 0 0 .6rem; }
#verdict.resolue { border-color: #1e8e3e; }
#verdict.bloquee { border-color: #b06000; }
#verdict.contradictoire { border-color: var(--mal); background: var(--fond-mal); color: var(--mal); }
#etat { min-height: 2.8em; margin: 0 0 .5rem; }
table.grille { border-collapse: collapse; width: 100%; max-width: 34rem; table-layout: fixed; }
.grille caption { text-align: left; font-size: .85rem; color: #444; padding-bottom: .2rem; }
.grille th { font-size: .75rem; font-weight: normal; color: #555; }
.grille thead th:first-child { width: 1.4rem; }
.grille thead th { height: 1rem; }
.grille td { border: 1px solid var(--fin); aspect-ratio: 1; padding: 0; text-align: center;
             vertical-align: middle; position: relative; }
.grille td.b-haut { border-top: 3px solid var(--trait); }
.grille td.b-gauche { border-left: 3px solid var(--trait); }
.grille td.b-bas { border-bottom: 3px solid var(--trait); }
.grille td.b-droite { border-right: 3px solid var(--trait); }
.valeur { font-size: clamp(1rem, 4.6vw, 1.7rem); }
.donnee .valeur { font-weight: 700; color: var(--donnee); }
.placee .valeur { color: var(--placee); font-style: italic; }
.crayon { display: grid; grid-template-columns: repeat(3, 1fr); font-size: clamp(.55rem, 2.3vw, .8rem);
          line-height: 1.2; color: #333; padding: 1px 2px; }
.crayon span { min-height: 1.1em; }
.crayon .retire { color: var(--mal); text-decoration: line-through; font-weight: 700; }
td.unite { background: var(--unite); }
td.ici { background: var(--ici); outline: 3px solid var(--trait); outline-offset: -3px; }
td.mal { background: var(--fond-mal); }
.marque { display: block; font-size: clamp(.45rem, 1.8vw, .62rem); color: var(--mal); font-weight: 700; }
.commandes { display: flex; gap: .4rem; flex-wrap: wrap; margin: .7rem 0 .3rem; }
button { font: inherit; padding: .35rem .8rem; border: 1px solid #888; border-radius: .3rem;
         background: #f6f6f6; cursor: pointer; }
button:focus-visible { outline: 3px solid var(--placee); outline-offset: 2px; }
button:disabled { opacity: .45; cursor: default; }
.aide, .legende { font-size: .85rem; color: #444; margin: .2rem 0; }
#liste { list-style: none; padding: 0; margin: 0; max-height: 32rem; overflow-y: auto; position: relative; }
#liste li.balayage { font-weight: 600; margin-top: .5rem; }
#liste button { display: block; width: 100%; text-align: left; border: none; background: none;
                padding: .15rem .4rem; border-radius: .2rem; }
#liste button[aria-current="step"] { background: var(--ici); font-weight: 600; }
#liste .raison { margin-left: .8em; color: #333; }
#liste .videe { color: var(--mal); padding-left: 2.2rem; font-size: .9rem; }
#lecture { padding-left: 1.2rem; margin: .2rem 0 .8rem; }
@media (max-width: 40rem) {
  main { padding: .6rem; }
  #liste { max-height: none; }
}
@media print {
  @page { size: A4; margin: 12mm; }
  body { font-size: 10pt; }
  header { padding: 0 0 4pt; }
  main { display: block; padding: 0; }
  .commandes, .aide, #etat { display: none; }
  .plateau { width: 12cm; margin-bottom: 6pt; }
  #liste { max-height: none; overflow: visible; columns: 3; column-gap: 8pt; font-size: 7.5pt; }
  #liste li { break-inside: avoid; }
  #liste button { padding: 0; }
  .valeur { font-size: 14pt; }
  .crayon { font-size: 6pt; }
}
</style>
</head>
<body>
<header><h1>Sudoku explique</h1><p class="fichier">@NOM@</p></header>
<main>
<section class="plateau" aria-labelledby="titre-grille">
<h2 id="titre-grille">Grille</h2>
<p id="verdict"></p>
<p id="etat" aria-live="polite"></p>
<table class="grille" id="grille"><caption>Lignes et colonnes numerotees de 0 a 8, comme dans le rapport.</caption></table>
<div class="commandes" role="group" aria-label="Parcourir les etapes">
<button type="button" id="b-debut">Debut</button>
<button type="button" id="b-prec">Precedente</button>
<button type="button" id="b-suiv">Suivante</button>
<button type="button" id="b-fin">Fin</button>
</div>
<p class="aide">Au clavier : fleches gauche et droite, Debut et Fin.</p>
<p class="legende">Chiffre gras : donnee. Chiffre bleu en italique : place par les regles. Case encadree : la case placee a cette etape ; fond bleu : l'unite qui l'a forcee ; chiffre barre : candidat retire par cette etape.</p>
</section>
<section class="cote">
<h2>Lecture</h2>
<ul id="lecture"></ul>
<h2 id="titre-etapes">Etapes</h2>
<ol id="liste" aria-labelledby="titre-etapes"></ol>
</section>
</main>
<script type="application/json" id="donnees">)";

constexpr std::string_view kFin = R"(</script>
<script>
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
  const boite = (r, c) => Math.floor(r / 3) * 3 + Math.floor(c / 3);
  const voisins = [];
  for (let k = 0; k < N * N; ++k) {
    const r = Math.floor(k / N), c = k % N, v = [];
    for (let j = 0; j < N * N; ++j) {
      const rj = Math.floor(j / N), cj = j % N;
      if (j !== k && (rj === r || cj === c || boite(rj, cj) === boite(r, c))) v.push(j);
    }
    voisins.push(v);
  }
  const doubles = new Set(D.doubles.map(([r, c]) => r * N + c));
  const placeeA = new Map(D.etapes.map((e, i) => [e.r * N + e.c, i + 1]));

  // The grid, the lists and what the last step removed, after s steps.
  function etat(s) {
    const valeurs = D.depart.slice(), masques = D.avant.slice();
    let retires = [];
    for (let i = 0; i < s; ++i) {
      const e = D.etapes[i], k = e.r * N + e.c, bit = 1 << e.v;
      valeurs[k] = e.v;
      masques[k] = 0;
      const enleves = [];
      for (const p of voisins[k]) {
        if (masques[p] & bit) { masques[p] &= ~bit; enleves.push(p); }
      }
      if (i === s - 1) retires = enleves;
    }
    return { valeurs, masques, retires };
  }

  function dansUnite(e, k) {
    const r = Math.floor(k / N), c = k % N;
    if (e.regle === "ligne") return r === e.r;
    if (e.regle === "colonne") return c === e.c;
    if (e.regle === "boite") return boite(r, c) === boite(e.r, e.c);
    return false;
  }

  // The grid, built once: a table with its row and column headers.
  const table = $("grille"), cellules = [];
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

  function bords(r, c) {
    return [r % 3 === 0 ? "b-haut" : "", c % 3 === 0 ? "b-gauche" : "",
            r === N - 1 ? "b-bas" : "", c === N - 1 ? "b-droite" : ""].filter(Boolean);
  }

  function dessiner(s) {
    const { valeurs, masques, retires } = etat(s);
    const e = s > 0 ? D.etapes[s - 1] : null;
    const enleves = new Set(retires);
    for (let k = 0; k < N * N; ++k) {
      const td = cellules[k], r = Math.floor(k / N), c = k % N, v = valeurs[k];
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
        const crayon = el("span", "crayon"), liste = [];
        for (let d = 1; d <= N; ++d) {
          const present = (masques[k] >> d) & 1, retire = e && d === e.v && enleves.has(k);
          crayon.appendChild(el("span", retire ? "retire" : "", present || retire ? String(d) : ""));
          if (present) liste.push(d);
        }
        td.appendChild(crayon);
        dit += "vide, candidats " + liste.join(" ");
        if (e && enleves.has(k)) dit += ", le " + e.v + " vient d'etre retire";
      }
      if (e && k === e.r * N + e.c) { classes.push("ici"); dit += ", placee a cette etape"; }
      else if (e && dansUnite(e, k)) classes.push("unite");
      td.className = classes.join(" ");
      td.setAttribute("aria-label", dit);
    }
  }

  // The steps, grouped by sweep.
  const liste = $("liste"), boutons = [];
  let k = 0;
  for (let b = 1; b <= D.balayages; ++b) {
    const titre = el("li", "balayage", "Balayage " + b);
    liste.appendChild(titre);
    const debut = k;
    for (; k < D.etapes.length && D.etapes[k].b === b; ++k) {
      const e = D.etapes[k], li = el("li");
      const bouton = el("button", "", (k + 1) + ". [" + e.r + "][" + e.c + "] = " + e.v);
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
  if (D.balayages === 0) liste.appendChild(el("li", "balayage", "Aucune case ouverte : rien a fermer."));
  for (const ligne of D.lecture) $("lecture").appendChild(el("li", "", ligne));
  const verdict = $("verdict");
  verdict.textContent = "Verdict : " + D.verdict;
  verdict.className = D.sorte;

  // Brings a step into view inside the list, when the list scrolls on its
  // own; the page itself stays where the reader put it.
  function montrer(bouton) {
    const haut = bouton.offsetTop, bas = haut + bouton.offsetHeight;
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
      ? "Etape " + courante + " sur " + total + " : [" + e.r + "][" + e.c + "] = " + e.v + ", " + e.raison + "."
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
    const cible = { ArrowRight: courante + 1, ArrowLeft: courante - 1, Home: 0, End: total }[ev.key];
    if (cible === undefined) return;
    ev.preventDefault();
    aller(cible);
  });
  const selonAdresse = () => aller(location.hash === "#fin" ? total : courante);
  window.addEventListener("hashchange", selonAdresse);
  aller(location.hash === "#fin" ? total : 0);
})();
</script>
</body>
</html>
)";

}  // namespace

std::string echapperHtml(std::string_view texte) {
    std::string sortie;
    parcourirUtf8(
        texte,
        [&](std::string_view sequence) {
            switch (sequence[0]) {
            case '&': sortie += "&amp;"; break;
            case '<': sortie += "&lt;"; break;
            case '>': sortie += "&gt;"; break;
            case '"': sortie += "&quot;"; break;
            case '\'': sortie += "&#39;"; break;
            default:
                sortie += static_cast<unsigned char>(sequence[0]) < 0x20
                              ? std::string_view("\xEF\xBF\xBD")
                              : sequence;
            }
        },
        [&] { sortie += "\xEF\xBF\xBD"; });
    return sortie;
}

std::string chaineJson(std::string_view texte) {
    std::string sortie = "\"";
    const auto code = [&](unsigned point) {
        std::array<char, 8> texteCode{};
        std::snprintf(texteCode.data(), texteCode.size(), "\\u%04x", point);
        sortie += texteCode.data();
    };
    parcourirUtf8(
        texte,
        [&](std::string_view sequence) {
            const auto tete = static_cast<unsigned char>(sequence[0]);
            const bool risque = tete < 0x20 || tete == '"' || tete == '\\' || tete == '<' ||
                                tete == '>' || tete == '&' || tete == '\'';
            if (risque) {
                code(tete);
            } else {
                sortie += sequence;
            }
        },
        [&] { code(0xFFFD); });
    return sortie + "\"";
}

std::string pageExplication(const Explication& e) {
    std::string page(kDebut);
    const std::string nom = echapperHtml(e.entreeStandard ? "l'entree standard" : e.nom);
    for (std::size_t ou = page.find("@NOM@"); ou != std::string::npos;
         ou = page.find("@NOM@", ou)) {
        page.replace(ou, 5, nom);
        ou += nom.size();
    }
    return page + donneesJson(e) + std::string(kFin);
}

}  // namespace sudoku
