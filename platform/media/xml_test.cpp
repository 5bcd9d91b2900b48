/*
 * Exercises the XML wrapper on a small feed and on short documents written for single cases. They
 * cover queries and walking by position, markup returned byte for byte, Elements used after their
 * Document has moved, and input or queries that are invalid. The feed begins with a byte order
 * mark, a declaration and a comment, so that source offsets are tested away from the start of the
 * text.
 */
#include "platform/media/xml.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace {

using media::xml::Document;

// Three games match //data/game, the last one deeper, under <other>. The child names differ from
// game to game, so fields can be compared by position only. The second game also has whitespace
// and a comment between its children, which the walk must skip.
const char* kFeed = "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                    "<!-- the maker's feed -->\n"
                    "<root><data>\n"
                    "  <game><title>Truck &amp; Co</title><img>http://h/a.png?x=1&amp;y=2</img>"
                    "<store>market://details?id=a</store></game>\n"
                    "  <game><n>Two</n>\n  <!-- note --> <i>http://h/b.png</i><s>s2</s></game>\n"
                    "</data>\n"
                    "<other><data><game><a>Deep</a><b>b</b><c>c</c></game></data></other></root>";

TEST(Xml, PathQueriesAndChildrenByPosition)
{
    const Document doc = Document::parse(kFeed);
    ASSERT_TRUE(doc.ok()) << doc.error();
    const auto games = doc.select("//data/game");
    ASSERT_EQ(games.size(), 3u);
    const char* expected[3][3] = {{"Truck & Co", "http://h/a.png?x=1&y=2", "market://details?id=a"},
                                  {"Two", "http://h/b.png", "s2"},
                                  {"Deep", "b", "c"}};
    for (std::size_t g = 0; g < games.size(); ++g) {
        const auto children = games[g].children();
        ASSERT_EQ(children.size(), 3u);
        media::xml::Element field = games[g].firstChild();
        // Steps through siblings in parallel with the children() list, so both ways of walking
        // have to agree.
        for (int f = 0; f < 3; ++f, field = field.nextSibling()) {
            EXPECT_EQ(field.text(), expected[g][f]);
            EXPECT_EQ(field.name(), children[f].name());
        }
        // Past the third child, nextSibling() gives an empty element.
        EXPECT_FALSE(field);
    }
    EXPECT_EQ(doc.selectString("count(//data/game)"), "3");
    // XPath counts from 1 and * matches elements only, so this is <i>, in spite of the comment
    // before it.
    EXPECT_EQ(games[1].selectString("string(*[2])"), "http://h/b.png");
    EXPECT_EQ(doc.root().name(), "root");
    EXPECT_TRUE(doc.select("//data/game1").empty());
}

TEST(Xml, InnerMarkupIsExactlyAsWritten)
{
    // `path` has to select exactly one element, whose markup is compared with `inner`.
    struct Case {
        const char* document;
        const char* path;
        const char* inner;
    };
    // The nested case uses /a/g because //g would find three elements. Others put '>', '/' or an
    // end tag where a plain search would stop too early.
    const Case cases[] = {
        {"<a><link>http://x/?a=1&amp;b=2</link></a>", "//link", "http://x/?a=1&amp;b=2"},
        {"<a><t>&lt;b&gt; &#169; &quot;q&quot;</t></a>", "//t", "&lt;b&gt; &#169; &quot;q&quot;"},
        {"<a><t>bold <i k=\"1>2\" j='/'>x</i> tail<br/><!-- c --> <![CDATA[<raw>&amp;]]></t></a>", "//t",
         "bold <i k=\"1>2\" j='/'>x</i> tail<br/><!-- c --> <![CDATA[<raw>&amp;]]>"},
        {"<a><g><g>inner</g>after<g/></g ></a>", "/a/g", "<g>inner</g>after<g/>"},
        {"<a><e/></a>", "//e", ""},
        {"<a><e></e></a>", "//e", ""},
        {"<a><e attr=\"v\" >\n  spaced\t</e></a>", "//e", "\n  spaced\t"},
        {"<a><?pi x?><e>1<?pi </e>?>2</e></a>", "//e", "1<?pi </e>?>2"},
        {"<a><e>caf\xc3\xa9 \xf0\x9f\x9a\x9a</e></a>", "//e", "caf\xc3\xa9 \xf0\x9f\x9a\x9a"},
    };
    for (const auto& c : cases) {
        const Document doc = Document::parse(c.document);
        ASSERT_TRUE(doc.ok()) << c.document << ": " << doc.error();
        const auto found = doc.select(c.path);
        ASSERT_EQ(found.size(), 1u) << c.document;
        EXPECT_EQ(found[0].innerMarkup(), c.inner) << c.document;
    }
    const Document feed = Document::parse(kFeed); // after a BOM, a declaration and a comment
    EXPECT_EQ(feed.select("//game")[0].firstChild().nextSibling().innerMarkup(), "http://h/a.png?x=1&amp;y=2");
    // 29 is the length of the expected string: 7 for the start tag, 14 for the escaped text and 8
    // for the end tag.
    EXPECT_EQ(feed.root().select("data/game")[0].innerMarkup().substr(0, 29), "<title>Truck &amp; Co</title>");
}

TEST(Xml, ElementsSurviveMovingTheDocument)
{
    Document doc = Document::parse("<a><b>x &amp; y</b></a>");
    // Taken before the move, so its pointers must still hold afterwards.
    const media::xml::Element b = doc.select("//b")[0];
    Document moved = std::move(doc);
    EXPECT_EQ(b.innerMarkup(), "x &amp; y");
    EXPECT_EQ(moved.root().attribute("none"), "");
}

TEST(Xml, BadInputGivesErrorsNotCrashes)
{
    for (const char* text : {"", "plain text", "<a><b></a>", "<a>unterminated", "<a x=\"1></a>", "<a><!-- </a>"}) {
        const Document doc = Document::parse(text);
        EXPECT_FALSE(doc.ok()) << text;
        // "at byte" occurs only in messages for parser errors, so each input has to fail in the
        // parser and not at the root element check.
        EXPECT_NE(doc.error().find("at byte"), std::string::npos) << text << ": " << doc.error();
    }
    std::string logged;
    // The sink refers to the local `logged`, so the previous one is put back before the test ends.
    auto previous = core::setLogSink([&](std::string_view line) { logged += line; });
    // The document is valid, which leaves the queries as the only cause of log lines.
    const Document doc = Document::parse("<a><b/></a>");
    EXPECT_TRUE(doc.select("//b[").empty());
    EXPECT_EQ(doc.selectString("))"), "");
    core::setLogSink(previous);
    EXPECT_NE(logged.find("//b["), std::string::npos) << logged;
    // An element that never had a document answers with empty results.
    const media::xml::Element none;
    EXPECT_TRUE(none.select("//b").empty());
    EXPECT_EQ(none.innerMarkup(), "");
    EXPECT_FALSE(none.firstChild());
}

} // namespace
