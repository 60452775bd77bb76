// What enters the page: text made safe for HTML and for a JSON string
// inside a script element, whatever its bytes.
#include "page.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace sudoku;

namespace {

const std::string kRemplacant = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

std::string remplacants(int n) {
    std::string texte;
    for (int i = 0; i < n; ++i) {
        texte += kRemplacant;
    }
    return texte;
}

TEST(Page, TextIsEscapedForHtmlAndForJsonInAScript) {
    struct Cas {
        std::string texte;
        std::string html;
        std::string json;
    };
    for (const Cas& cas : {
             Cas{"plain.txt", "plain.txt", "\"plain.txt\""},
             Cas{"<b>&'\"</script>", "&lt;b&gt;&amp;&#39;&quot;&lt;/script&gt;",
                 R"("\u003cb\u003e\u0026\u0027\u0022\u003c/script\u003e")"},
             Cas{"a\\b\n\t", "a\\b" + remplacants(2), R"("a\u005cb\u000a\u0009")"},
             // UTF-8 is kept; a byte that starts no UTF-8 sequence, an
             // overlong form and a surrogate each become U+FFFD.
             Cas{"caf\xC3\xA9", "caf\xC3\xA9", "\"caf\xC3\xA9\""},
             Cas{"x\xFFy\xC0\xAF\xED\xA0\x80", "x" + kRemplacant + "y" + remplacants(5),
                 R"("x\ufffdy\ufffd\ufffd\ufffd\ufffd\ufffd")"},
         }) {
        EXPECT_EQ(echapperHtml(cas.texte), cas.html) << cas.texte;
        std::string json = "[";
        ajouterChaineJson(json, cas.texte);
        EXPECT_EQ(json, "[" + cas.json) << cas.texte;
    }
}

}  // namespace
