/*
 * Runs expat over a byte stream pulled in pieces and forwards element starts, ends and character
 * data to an XmlEvents, with names resolved to a known namespace and a local part. The parser is
 * created without namespace processing, so XmlScope tracks xmlns declarations itself: OnStart
 * enters an element's declarations at its depth before resolving names, and OnEnd resolves before
 * dropping them. After every callback the parse stops if the events set stop, and a document type
 * declaration stops it too.
 */
#include "bank/table/XmlEvents.h"

#include <expat.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Any URI not listed maps to Other.
XmlNs Known(std::string_view uri) {
    static const std::pair<std::string_view, XmlNs> kKnown[] = {
        {"urn:oasis:names:tc:opendocument:xmlns:office:1.0", XmlNs::OdsOffice},
        {"urn:oasis:names:tc:opendocument:xmlns:table:1.0", XmlNs::OdsTable},
        {"urn:oasis:names:tc:opendocument:xmlns:text:1.0", XmlNs::OdsText},
        {"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0", XmlNs::OdsDraw},
        {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", XmlNs::XlsxMain},
        {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
         XmlNs::XlsxRelationships},
        {"http://schemas.openxmlformats.org/package/2006/relationships",
         XmlNs::PackageRelationships},
    };
    for (const auto& [known, ns] : kKnown)
        if (uri == known) return ns;
    return XmlNs::Other;
}

}  // namespace

// The prefixes declared around the element being read, innermost last, and the last
// few looked up: a sheet's elements use one or two prefixes over and over.
class XmlScope {
  public:
    // The declarations among an element's attributes, entered at `depth`.
    void Enter(const char** attributes, int depth) {
        for (const char** a = attributes; *a; a += 2) {
            // A cheap test first; a name such as "xmlnsfoo" passes it but matches neither branch
            // below and is ignored.
            if (std::strncmp(a[0], "xmlns", 5) != 0) continue;
            const std::string_view name(a[0]);
            if (name == "xmlns")
                Declare(std::string(), a[1], depth);
            else if (name.substr(0, 6) == "xmlns:")
                Declare(std::string(name.substr(6)), a[1], depth);
        }
    }
    void Leave(int depth) {
        // Drops declarations made at the ending element's depth or deeper, which uncovers any
        // outer binding of the same prefix.
        while (!bindings_.empty() && bindings_.back().depth >= depth) {
            bindings_.pop_back();
            cached_ = 0;
        }
    }
    // A qualified name; without a prefix, the default namespace for an element and none
    // for an attribute.
    XmlName Resolve(const char* qualified, bool element) const {
        const char* colon = std::strchr(qualified, ':');
        // An unprefixed element takes the innermost default declaration, or None when there is
        // none; an unprefixed attribute never has a namespace.
        if (!colon) return {element ? Find({}) : XmlNs::None, qualified};
        return {Find(std::string_view(qualified, size_t(colon - qualified))), colon + 1};
    }

  private:
    struct Binding {
        std::string prefix;
        XmlNs ns;
        int depth;
    };
    struct Cached {
        std::string_view prefix;  // into a binding's prefix, which outlives the cache
        XmlNs ns;
    };

    void Declare(std::string prefix, const char* uri, int depth) {
        bindings_.push_back({std::move(prefix), Known(uri), depth});
        // The cache empties whenever bindings change: a new binding can shadow a cached prefix,
        // and push_back can move the strings that cached views point into.
        cached_ = 0;
    }
    XmlNs Find(std::string_view prefix) const {
        // Resolve is const, hence the mutable cache; it is searched first, then bindings from
        // innermost out.
        for (int k = 0; k < cached_; ++k)
            if (cache_[k].prefix == prefix) return cache_[k].ns;
        for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b) {
            if (b->prefix != prefix) continue;
            // Slots are replaced round-robin over the four entries.
            cache_[next_] = {b->prefix, b->ns};
            next_ = (next_ + 1) % kCache;
            if (cached_ < kCache) ++cached_;
            return b->ns;
        }
        // A prefix with no declaration resolves to Other.
        return prefix.empty() ? XmlNs::None : XmlNs::Other;
    }

    static constexpr int kCache = 4;
    std::vector<Binding> bindings_;
    mutable Cached cache_[kCache];
    mutable int cached_ = 0;
    mutable int next_ = 0;
};

const char* XmlAttributes::Value(XmlNs ns, std::string_view local) const {
    // Unprefixed attributes resolve to XmlNs::None, so that is what callers ask with; null comes
    // back when nothing matches.
    for (const char** a = raw_; *a; a += 2) {
        const XmlName name = scope_.Resolve(a[0], false);
        if (name.ns == ns && name.local == local) return a[1];
    }
    return nullptr;
}

namespace {

struct Reading {
    XML_Parser parser;
    XmlEvents& events;
    XmlScope scope;
    int depth = 0;
    bool doctype = false;

    void StopIfAsked() {
        // XML_FALSE makes the stop final, so the pending XML_ParseBuffer fails and ReadXml tells
        // this case apart through events.stop.
        if (events.stop) XML_StopParser(parser, XML_FALSE);
    }
};

void OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
    Reading& r = *static_cast<Reading*>(self);
    // Depth rises first so declarations on this element are bound at its own depth.
    r.scope.Enter(attributes, ++r.depth);
    r.events.Start(r.scope.Resolve(name, true), XmlAttributes(attributes, r.scope));
    r.StopIfAsked();
}

void OnEnd(void* self, const XML_Char* name) {
    Reading& r = *static_cast<Reading*>(self);
    r.events.End(r.scope.Resolve(name, true));
    // Leave gets the element's own depth before it drops, so its declarations go and outer ones
    // stay.
    r.scope.Leave(r.depth--);
    r.StopIfAsked();
}

void OnText(void* self, const XML_Char* text, int size) {
    Reading& r = *static_cast<Reading*>(self);
    r.events.Text(text, size);
    r.StopIfAsked();
}

void OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    Reading& r = *static_cast<Reading*>(self);
    r.doctype = true;
    // ReadXml reports this case in its own words through the flag.
    XML_StopParser(r.parser, XML_FALSE);
}

}  // namespace

bool ReadXml(const std::function<qint64(char* into, qint64 room, QString* why)>& pull,
             XmlEvents& events, const QString& part, QString* why) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser) {
        *why = QStringLiteral("Nincs elég memória a táblázat olvasásához.");
        return false;
    }
    Reading reading{parser, events, {}};
    XML_SetUserData(parser, &reading);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnText);
    XML_SetStartDoctypeDeclHandler(parser, OnDoctype);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);

    // Each piece goes straight into expat's own buffer.
    constexpr int kPiece = 1 << 16;
    bool pulled = true;
    XML_Status status = XML_STATUS_OK;
    for (;;) {
        // Pull writes straight into this buffer and returns the count written up to room, zero at
        // the end, or a negative count after putting its reason in why.
        void* buffer = XML_GetBuffer(parser, kPiece);
        if (!buffer) {
            status = XML_STATUS_ERROR;
            break;
        }
        const qint64 n = pull(static_cast<char*>(buffer), kPiece, why);
        if (n < 0) {
            pulled = false;
            break;
        }
        // A zero count is the final, empty piece, which lets expat check that the document is
        // complete.
        status = XML_ParseBuffer(parser, int(n), n == 0);
        if (status != XML_STATUS_OK || n == 0) break;
    }
    const bool ok = pulled && status == XML_STATUS_OK && !events.stop && !reading.doctype;
    // Only a parse failure or a document type declaration writes why here; after a failed pull it
    // keeps pull's reason, and after a requested stop it is left as it was.
    if (!ok && pulled && !events.stop) {
        *why = reading.doctype
                   ? QStringLiteral(
                         "A fájl „%1” része dokumentumtípus-deklarációt (DTD) "
                         "tartalmaz, amilyet táblázatkezelő nem ír: nem olvasható.")
                         .arg(part)
                   : QStringLiteral("A fájl „%1” része nem jól formált XML (%2. sor: %3).")
                         .arg(part)
                         .arg(XML_GetCurrentLineNumber(parser))
                         .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser))));
    }
    XML_ParserFree(parser);
    return ok;
}
