// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The part of the expat parser interface that the UI-description reader
// uses, for the Windows build, where it is implemented on the system's own
// XML reader (xmllitereader.cpp). Whole documents only: the text given to
// XML_Parse is collected and read when the last piece arrives.

typedef char XML_Char;
typedef unsigned char XML_Bool;
#define XML_TRUE ((XML_Bool)1)
#define XML_FALSE ((XML_Bool)0)
#define XMLCALL

enum XML_Status
{
	XML_STATUS_ERROR = 0,
	XML_STATUS_OK = 1
};

struct XML_ParserStruct;
typedef struct XML_ParserStruct* XML_Parser;

typedef void (XMLCALL* XML_StartElementHandler) (void* userData, const XML_Char* name, const XML_Char** attributes);
typedef void (XMLCALL* XML_EndElementHandler) (void* userData, const XML_Char* name);
typedef void (XMLCALL* XML_CharacterDataHandler) (void* userData, const XML_Char* text, int length);

// The encoding argument is ignored: the document's own declaration (or its
// byte-order mark) decides, UTF-8 when it has neither.
XML_Parser XML_ParserCreate (const XML_Char* encoding);
void XML_ParserFree (XML_Parser parser);
void XML_SetUserData (XML_Parser parser, void* userData);
void XML_SetElementHandler (XML_Parser parser, XML_StartElementHandler start, XML_EndElementHandler end);
void XML_SetCharacterDataHandler (XML_Parser parser, XML_CharacterDataHandler handler);
enum XML_Status XML_Parse (XML_Parser parser, const char* text, int length, int isFinal);
// Stops reading after the current handler; the document then counts as not
// read (XML_Parse answers XML_STATUS_ERROR).
enum XML_Status XML_StopParser (XML_Parser parser, XML_Bool resumable);
