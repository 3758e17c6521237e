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

bool ReadXml(const QByteArray& xml, XmlEvents& events, const QString& part, QString* why) {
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

    // Fed in pieces: expat takes an int's worth at a time.
    constexpr qsizetype kPiece = 1 << 24;
    XML_Status status = XML_STATUS_OK;
    qsizetype at = 0;
    do {
        const qsizetype n = std::min(kPiece, xml.size() - at);
        status = XML_Parse(parser, xml.constData() + at, int(n), at + n == xml.size());
        at += n;
    } while (status == XML_STATUS_OK && at < xml.size());
    const bool ok = status == XML_STATUS_OK && !events.stop && !reading.doctype;
    if (!ok && !events.stop) {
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

const char* XmlAttribute(const char** attributes, const char* name) {
    for (const char** a = attributes; *a; a += 2)
        if (std::strcmp(a[0], name) == 0) return a[1];
    return nullptr;
}
