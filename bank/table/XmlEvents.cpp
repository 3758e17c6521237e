#include "bank/table/XmlEvents.h"

#include <expat.h>

#include <algorithm>
#include <cstring>

namespace {

struct Reading {
    XML_Parser parser;
    XmlEvents& events;
    bool doctype = false;

    void StopIfAsked() {
        if (events.stop) XML_StopParser(parser, XML_FALSE);
    }
};

void OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
    Reading& r = *static_cast<Reading*>(self);
    r.events.Start(name, attributes);
    r.StopIfAsked();
}

void OnEnd(void* self, const XML_Char* name) {
    Reading& r = *static_cast<Reading*>(self);
    r.events.End(name);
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
    XML_StopParser(r.parser, XML_FALSE);
}

}  // namespace

bool ReadXml(const std::function<qint64(char* into, qint64 room, QString* why)>& pull,
             XmlEvents& events, const QString& part, QString* why) {
    XML_Parser parser = XML_ParserCreateNS("UTF-8", ' ');
    if (!parser) {
        *why = QStringLiteral("Nincs elég memória a táblázat olvasásához.");
        return false;
    }
    Reading reading{parser, events};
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
        status = XML_ParseBuffer(parser, int(n), n == 0);
        if (status != XML_STATUS_OK || n == 0) break;
    }
    const bool ok = pulled && status == XML_STATUS_OK && !events.stop && !reading.doctype;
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

bool ReadXml(const QByteArray& xml, XmlEvents& events, const QString& part, QString* why) {
    qsizetype at = 0;
    return ReadXml(
        [&xml, &at](char* into, qint64 room, QString*) {
            const qint64 n = std::min<qint64>(room, xml.size() - at);
            std::copy_n(xml.constData() + at, n, into);
            at += n;
            return n;
        },
        events, part, why);
}

const char* XmlAttribute(const char** attributes, const char* name) {
    for (const char** a = attributes; *a; a += 2)
        if (std::strcmp(a[0], name) == 0) return a[1];
    return nullptr;
}
