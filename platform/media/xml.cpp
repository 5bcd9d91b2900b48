/*
 * Wraps pugixml so that callers can query a document and also get markup exactly as it was
 * written. A Document keeps the source text beside the parsed tree, and each Element made from it
 * carries a node and a pointer to that text. Queries run on the tree, while innerMarkup goes from
 * a node's offset back into the text and scans for the matching end tag. XPath exceptions are
 * caught here and logged, so callers see an empty result.
 */
#include "platform/media/xml.h"

#include "platform/core/log.h"

#include <optional>
#include <sstream>

namespace media::xml {

// Held through a pointer so that `source` and `doc` keep their addresses when the Document moves;
// Elements refer to both.
struct Document::Impl {
    std::string source; // the text as parsed: parse offsets point into it
    pugi::xml_document doc;
    // Empty means that parsing succeeded; ok() tests nothing else.
    std::string error;
};

// The Element constructor is private; the helpers below build elements through this.
struct ElementMaker {
    static Element make(pugi::xml_node node, const std::string* source) { return Element(node, source); }
};

namespace {

// Returns the node itself if it is an element, otherwise the next sibling that is one, or a null
// node at the end.
pugi::xml_node firstElementFrom(pugi::xml_node node)
{
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

// From the '<' of a start tag, the index just past its '>' (quoted values may hold '>').
std::size_t endOfTag(std::string_view s, std::size_t at)
{
    // Holds the quote character that opened the current value, or 0 outside one. In k="it's>" the
    // apostrophe and the '>' are both passed over, as only the same quote ends the value.
    char quote = 0;
    for (; at < s.size(); ++at) {
        const char c = s[at];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

// Index just past the terminator. npos is passed on unchanged, since adding the length would wrap
// it to a small, valid-looking index.
std::size_t endOf(std::string_view s, std::size_t at, std::string_view terminator)
{
    const std::size_t found = s.find(terminator, at);
    return found == std::string_view::npos ? found : found + terminator.size();
}

// The content between the start tag beginning at `open` (its '<') and the matching end tag. The parser
// has already accepted the document, so a plain walk over tags, comments, CDATA and instructions that
// counts depth finds the right end tag.
std::optional<std::string_view> contentOf(std::string_view s, std::size_t open)
{
    const std::size_t startEnd = endOfTag(s, open);
    if (startEnd == std::string_view::npos)
        return std::nullopt;
    // This is the character before the '>'. A '/' that ends a quoted value is not mistaken for it,
    // as the closing quote comes between.
    if (s[startEnd - 2] == '/')
        return std::string_view(); // <empty/>
    // Counts open elements, this one included. In <g><g>inner</g>after<g/></g > it goes 1, 2, 1,
    // is left alone by <g/>, and reaches 0 at the last tag.
    int depth = 1;
    std::size_t at = startEnd;
    while (at < s.size()) {
        at = s.find('<', at);
        if (at == std::string_view::npos)
            return std::nullopt;
        const std::string_view rest = s.substr(at);
        std::size_t next;
        // Comments, CDATA and instructions are jumped over whole before tags are considered: the
        // </e> inside <?pi </e>?> must not lower the depth.
        if (rest.starts_with("<!--"))
            next = endOf(s, at + 4, "-->");
        else if (rest.starts_with("<![CDATA["))
            next = endOf(s, at + 9, "]]>");
        else if (rest.starts_with("<?"))
            next = endOf(s, at + 2, "?>");
        else if (rest.starts_with("</")) {
            next = endOfTag(s, at);
            // The slice ends at this tag's '<': for <a>x</a> it starts at 3, has length 1 and
            // gives "x".
            if (--depth == 0)
                return s.substr(startEnd, at - startEnd);
        } else {
            next = endOfTag(s, at);
            if (next != std::string_view::npos && s[next - 2] != '/')
                ++depth;
        }
        if (next == std::string_view::npos)
            return std::nullopt;
        at = next;
    }
    return std::nullopt;
}

// Keeps only element nodes, so a query that selects attributes or text gives an empty list.
std::vector<Element> selectFrom(pugi::xml_node node, std::string_view xpath,
                                Element (*make)(pugi::xml_node, const std::string*), const std::string* source)
{
    std::vector<Element> out;
    try {
        // The copy supplies the terminating zero that pugixml needs and a string_view may lack.
        for (const pugi::xpath_node& found : node.select_nodes(std::string(xpath).c_str()))
            if (found.node() && found.node().type() == pugi::node_element)
                out.push_back(make(found.node(), source));
    } catch (const pugi::xpath_exception& e) {
        core::log("xml: query \"", xpath, "\" is not valid XPath: ", e.what());
    }
    return out;
}

// XPath's string conversion applies: a node set gives the text of its first node, a number its
// digits, such as "3" for a count.
std::string stringFrom(pugi::xml_node node, std::string_view xpath)
{
    try {
        pugi::xpath_query query(std::string(xpath).c_str());
        return query.evaluate_string(node);
    } catch (const pugi::xpath_exception& e) {
        core::log("xml: query \"", xpath, "\" is not valid XPath: ", e.what());
        return {};
    }
}

} // namespace

// pugixml takes the first direct text or CDATA child only: <t>bold <i>x</i> tail</t> gives "bold
// ".
std::string Element::text() const { return node_.text().get(); }

// A missing attribute and an empty one both give "".
std::string Element::attribute(std::string_view name) const
{
    return node_.attribute(std::string(name).c_str()).value();
}

std::string Element::innerMarkup() const
{
    if (node_.type() != pugi::node_element || source_ == nullptr)
        return {};
    // For an element, pugixml's offset is that of its name, so the '<' is one byte before it. The
    // test below confirms this before the text is scanned.
    const std::ptrdiff_t nameAt = node_.offset_debug();
    if (nameAt > 0 && static_cast<std::size_t>(nameAt) < source_->size() && (*source_)[nameAt - 1] == '<') {
        if (auto content = contentOf(*source_, static_cast<std::size_t>(nameAt - 1)))
            return std::string(*content);
    }
    // Not reached for documents parsed here; written out again, the markup keeps its meaning.
    std::ostringstream out;
    for (pugi::xml_node child : node_.children())
        child.print(out, "", pugi::format_raw);
    return out.str();
}

Element Element::firstChild() const { return Element(firstElementFrom(node_.first_child()), source_); }

Element Element::nextSibling() const { return Element(firstElementFrom(node_.next_sibling()), source_); }

std::vector<Element> Element::children() const
{
    std::vector<Element> out;
    for (Element child = firstChild(); child; child = child.nextSibling())
        out.push_back(child);
    return out;
}

std::vector<Element> Element::select(std::string_view xpath) const
{
    // Returns before the query is looked at, so on an empty element even invalid XPath is not
    // logged.
    if (!node_)
        return {};
    return selectFrom(node_, xpath, &ElementMaker::make, source_);
}

std::string Element::selectString(std::string_view xpath) const
{
    return node_ ? stringFrom(node_, xpath) : std::string();
}

// These members are defined where Impl is complete, as unique_ptr needs that to delete it. A
// moved-from Document has no Impl and must not be queried.
Document::Document(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

Document Document::parse(std::string_view text)
{
    auto impl = std::make_unique<Impl>();
    // load_buffer parses a private copy, so this text stays as written. Fixing the encoding to
    // UTF-8 avoids a conversion, which would make offsets differ from it.
    impl->source.assign(text);
    const pugi::xml_parse_result result =
        impl->doc.load_buffer(impl->source.data(), impl->source.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        impl->error = std::string(result.description()) + " at byte " + std::to_string(result.offset);
    else if (!impl->doc.document_element())
        impl->error = "no root element";
    return Document(std::move(impl));
}

bool Document::ok() const { return impl->error.empty(); }

const std::string& Document::error() const { return impl->error; }

Element Document::root() const { return ElementMaker::make(impl->doc.document_element(), &impl->source); }

std::vector<Element> Document::select(std::string_view xpath) const
{
    return selectFrom(impl->doc, xpath, &ElementMaker::make, &impl->source);
}

std::string Document::selectString(std::string_view xpath) const { return stringFrom(impl->doc, xpath); }

} // namespace media::xml
