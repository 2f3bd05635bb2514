// SPDX-License-Identifier: GPL-3.0-or-later
// The expat calls of the UI-description reader on Windows' own XML reader
// (XmlLite, part of every Windows since Vista; loaded at run time because
// MinGW ships no import library for it).
#include "expat/expat.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <objidl.h>
#include <shlwapi.h>
#include <xmllite.h>

#include <new>
#include <string>
#include <vector>

// The state behind expat's XML_Parser handle: the handlers the caller set, and the whole document
// gathered over calls to XML_Parse, which is read only when the final part arrives.
struct XML_ParserStruct
{
	void* userData {nullptr};
	XML_StartElementHandler onStart {nullptr};
	XML_EndElementHandler onEnd {nullptr};
	XML_CharacterDataHandler onText {nullptr};
	// Bytes from every XML_Parse call, appended in order; XmlLite reads them in one pass at the
	// end.
	std::string document;
	// Set by XML_StopParser, possibly from inside a handler; the read loop checks it before each
	// node, and XML_Parse refuses input once it is set.
	bool stopped {false};
	// Set when the final part arrives; any later XML_Parse answers an error.
	bool finished {false};
};

namespace {

using CreateXmlReaderFunction = HRESULT (WINAPI*) (REFIID, void**, IMalloc*);

// Looks up CreateXmlReader in xmllite.dll on the first call only; the static keeps the result,
// which is null when the library or the function is missing, and later calls reuse it.
CreateXmlReaderFunction xmlReaderFactory ()
{
	static CreateXmlReaderFunction function = [] () -> CreateXmlReaderFunction {
		HMODULE library = LoadLibraryW (L"xmllite.dll");
		if (!library)
			return nullptr;
		return reinterpret_cast<CreateXmlReaderFunction> (
		    reinterpret_cast<void*> (GetProcAddress (library, "CreateXmlReader")));
	}();
	return function;
}

// Releases the held COM interface when it goes out of scope, so each early return in readDocument
// drops the reader and the stream.
template <typename Interface>
struct Released
{
	Interface* pointer {nullptr};
	~Released ()
	{
		if (pointer)
			pointer->Release ();
	}
};

// Converts UTF-16 of a given length, not null-terminated, to UTF-8: the first call asks for the
// byte count and the second fills the string; a failed conversion gives an empty string.
std::string narrow (const WCHAR* text, UINT length)
{
	if (!text || length == 0)
		return {};
	const int size = WideCharToMultiByte (CP_UTF8, 0, text, static_cast<int> (length), nullptr, 0, nullptr, nullptr);
	std::string result (static_cast<size_t> (size > 0 ? size : 0), '\0');
	if (size > 0)
		WideCharToMultiByte (CP_UTF8, 0, text, static_cast<int> (length), result.data (), size, nullptr, nullptr);
	return result;
}

// Reports a start tag with expat's attribute array (name, value, name, value, then null); a
// self-closing element gets onEnd right after, unless the start handler stopped the parser.
bool reportElement (XML_Parser parser, IXmlReader* reader)
{
	const WCHAR* text = nullptr;
	UINT length = 0;
	if (FAILED (reader->GetQualifiedName (&text, &length)))
		return false;
	const std::string name = narrow (text, length);
	const bool empty = reader->IsEmptyElement ();
	std::vector<std::string> attributes;
	for (HRESULT next = reader->MoveToFirstAttribute (); next == S_OK; next = reader->MoveToNextAttribute ())
	{
		if (FAILED (reader->GetQualifiedName (&text, &length)))
			return false;
		attributes.push_back (narrow (text, length));
		if (FAILED (reader->GetValue (&text, &length)))
			return false;
		attributes.push_back (narrow (text, length));
	}
	// The pointers are taken only after `attributes` has stopped growing, because growth can move
	// the strings and leave earlier c_str pointers dangling.
	std::vector<const XML_Char*> pointers;
	for (const auto& attribute : attributes)
		pointers.push_back (attribute.c_str ());
	pointers.push_back (nullptr);
	if (parser->onStart)
		parser->onStart (parser->userData, name.c_str (), pointers.data ());
	if (empty && !parser->stopped && parser->onEnd)
		parser->onEnd (parser->userData, name.c_str ());
	return true;
}

bool readDocument (XML_Parser parser)
{
	auto factory = xmlReaderFactory ();
	// A document longer than 0x7fffffff bytes is refused before its size is cast to UINT.
	if (!factory || parser->document.size () > 0x7fffffffu)
		return false;
	Released<IXmlReader> reader;
	if (FAILED (factory (__uuidof (IXmlReader), reinterpret_cast<void**> (&reader.pointer), nullptr)))
		return false;
	Released<IStream> stream;
	stream.pointer = SHCreateMemStream (reinterpret_cast<const BYTE*> (parser->document.data ()),
	                                    static_cast<UINT> (parser->document.size ()));
	if (!stream.pointer)
		return false;
	// No document type definitions: nothing outside the text is ever read.
	reader.pointer->SetProperty (XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
	if (FAILED (reader.pointer->SetInput (stream.pointer)))
		return false;
	XmlNodeType type;
	HRESULT result = S_FALSE;
	// Read answers S_OK for each node and S_FALSE at the end of the input; any other value is a
	// parse error and ends the loop.
	while (!parser->stopped && (result = reader.pointer->Read (&type)) == S_OK)
	{
		switch (type)
		{
			case XmlNodeType_Element:
				if (!reportElement (parser, reader.pointer))
					return false;
				break;
			case XmlNodeType_EndElement:
				if (parser->onEnd)
				{
					const WCHAR* text = nullptr;
					UINT length = 0;
					reader.pointer->GetQualifiedName (&text, &length);
					parser->onEnd (parser->userData, narrow (text, length).c_str ());
				}
				break;
			case XmlNodeType_Text:
			case XmlNodeType_CDATA:
			case XmlNodeType_Whitespace:
				if (parser->onText)
				{
					const WCHAR* text = nullptr;
					UINT length = 0;
					if (FAILED (reader.pointer->GetValue (&text, &length)))
						return false;
					const std::string value = narrow (text, length);
					// A piece of text that converts to nothing is not reported.
					if (!value.empty ())
						parser->onText (parser->userData, value.data (), static_cast<int> (value.size ()));
				}
				break;
			default: break;
		}
	}
	// Success needs the reader to reach the end with no stop, so XML_StopParser called inside
	// onStart makes the final XML_Parse answer XML_STATUS_ERROR.
	return !parser->stopped && result == S_FALSE;
}

} // namespace

XML_Parser XML_ParserCreate (const XML_Char*)
{
	// The nothrow form gives null when memory runs out instead of throwing; the encoding argument
	// is ignored.
	return new (std::nothrow) XML_ParserStruct;
}

void XML_ParserFree (XML_Parser parser)
{
	delete parser;
}

void XML_SetUserData (XML_Parser parser, void* userData)
{
	parser->userData = userData;
}

void XML_SetElementHandler (XML_Parser parser, XML_StartElementHandler start, XML_EndElementHandler end)
{
	parser->onStart = start;
	parser->onEnd = end;
}

void XML_SetCharacterDataHandler (XML_Parser parser, XML_CharacterDataHandler handler)
{
	parser->onText = handler;
}

enum XML_Status XML_Parse (XML_Parser parser, const char* text, int length, int isFinal)
{
	// Refused after a stop or after the final part, for a negative length, or for null text with a
	// non-zero length; null text with length 0 counts as empty input.
	if (parser->stopped || parser->finished || length < 0 || (!text && length > 0))
		return XML_STATUS_ERROR;
	try
	{
		parser->document.append (text ? text : "", static_cast<size_t> (length));
	}
	catch (...)
	{
		return XML_STATUS_ERROR;
	}
	// Non-final parts are only stored, and no handler runs until isFinal.
	if (!isFinal)
		return XML_STATUS_OK;
	parser->finished = true;
	// Exceptions thrown while reading, such as std::bad_alloc, become XML_STATUS_ERROR instead of
	// leaving through the C interface.
	try
	{
		return readDocument (parser) ? XML_STATUS_OK : XML_STATUS_ERROR;
	}
	catch (...)
	{
		return XML_STATUS_ERROR;
	}
}

enum XML_Status XML_StopParser (XML_Parser parser, XML_Bool)
{
	// Only sets the flag: reading stops before the next node, and the resumable argument is
	// ignored.
	parser->stopped = true;
	return XML_STATUS_OK;
}
