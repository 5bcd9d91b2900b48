#pragma once
// XML documents with XPath queries (pugixml underneath), for the cross-promotion feeds.
//
//   auto doc = media::xml::Document::parse(body);
//   if (!doc.ok()) core::log("Error: ", doc.error());
//   for (media::xml::Element game : doc.select("//data/game")) {
//       media::xml::Element name = game.firstChild();        // child elements by position
//       std::string link = name.nextSibling().nextSibling().innerMarkup();  // "a?x=1&amp;y=2" as written
//   }
//
// text() gives an element's text with entities decoded; innerMarkup() gives everything between the
// element's start and end tags exactly as it stands in the source: entities, nested tags, comments and
// whitespace untouched. Elements point into their Document, which must outlive them (moving the
// Document is fine). A query that is not valid XPath is logged and selects nothing.
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace media::xml {

class Element {
public:
    Element() = default; // none: every query on it gives nothing
    explicit operator bool() const { return !node_.empty(); }

    std::string_view name() const { return node_.name(); }
    std::string text() const;
    std::string attribute(std::string_view name) const;
    std::string innerMarkup() const;

    // Child and sibling elements; text, comments and other nodes are skipped.
    Element firstChild() const;
    Element nextSibling() const;
    std::vector<Element> children() const;

    // XPath relative to this element: the elements selected, or the query's string value.
    std::vector<Element> select(std::string_view xpath) const;
    std::string selectString(std::string_view xpath) const;

private:
    friend class Document;
    friend struct ElementMaker;
    Element(pugi::xml_node node, const std::string* source) : node_(node), source_(source) {}
    pugi::xml_node node_;
    const std::string* source_ = nullptr;
};

class Document {
public:
    static Document parse(std::string_view text);
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    bool ok() const;
    const std::string& error() const; // what is wrong and at which byte offset; empty when ok()

    Element root() const; // the document element
    std::vector<Element> select(std::string_view xpath) const;
    std::string selectString(std::string_view xpath) const;

private:
    struct Impl;
    explicit Document(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

} // namespace media::xml
