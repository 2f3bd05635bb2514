// SPDX-License-Identifier: GPL-3.0-or-later
// uidesc-assemble LAYOUT IMAGE_FOLDER OUTPUT
//
// Writes the layout with the images inside: every "bitmap" element written
// without content (<bitmap name="..." path="file.png"/>) gets a "data" child
// with the base64 text of IMAGE_FOLDER/file.png. Everything else is copied
// byte for byte, so the layout stays readable and free of image data where it
// is kept, and the document the plug-in carries is complete.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool readFile (const std::string& path, std::string& content)
{
	std::ifstream in (path, std::ios::binary);
	if (!in)
		return false;
	content.assign (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char> ());
	return !in.bad ();
}

std::string base64 (const std::string& bytes)
{
	static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
	std::string text;
	text.reserve ((bytes.size () + 2) / 3 * 4);
	std::size_t i = 0;
	for (; i + 2 < bytes.size (); i += 3)
	{
		const unsigned v = (static_cast<unsigned char> (bytes[i]) << 16) |
		                   (static_cast<unsigned char> (bytes[i + 1]) << 8) | static_cast<unsigned char> (bytes[i + 2]);
		text += alphabet[(v >> 18) & 63];
		text += alphabet[(v >> 12) & 63];
		text += alphabet[(v >> 6) & 63];
		text += alphabet[v & 63];
	}
	if (i < bytes.size ())
	{
		const bool two = i + 1 < bytes.size ();
		const unsigned v = (static_cast<unsigned char> (bytes[i]) << 16) |
		                   (two ? static_cast<unsigned char> (bytes[i + 1]) << 8 : 0u);
		text += alphabet[(v >> 18) & 63];
		text += alphabet[(v >> 12) & 63];
		text += two ? alphabet[(v >> 6) & 63] : '=';
		text += '=';
	}
	return text;
}

// The value of attribute `name` inside one start tag, or false.
bool attributeValue (const std::string& tag, const std::string& name, std::string& value)
{
	std::size_t at = 0;
	while ((at = tag.find (name + "=\"", at)) != std::string::npos)
	{
		const bool wholeName = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' || tag[at - 1] == '\n');
		const std::size_t start = at + name.size () + 2;
		const std::size_t end = tag.find ('"', start);
		if (end == std::string::npos)
			return false;
		if (wholeName)
		{
			value = tag.substr (start, end - start);
			return true;
		}
		at = end;
	}
	return false;
}

// The blanks that indent the line on which `position` lies.
std::string indentOfLine (const std::string& text, std::size_t position)
{
	const std::size_t lineStart = text.rfind ('\n', position);
	std::size_t i = lineStart == std::string::npos ? 0 : lineStart + 1;
	std::string indent;
	while (i < position && (text[i] == ' ' || text[i] == '\t'))
		indent += text[i++];
	return indent;
}

int fail (const std::string& message)
{
	std::fprintf (stderr, "uidesc-assemble: %s\n", message.c_str ());
	return 1;
}

} // namespace

int main (int argc, char* argv[])
{
	if (argc != 4)
	{
		std::fprintf (stderr, "usage: uidesc-assemble LAYOUT IMAGE_FOLDER OUTPUT\n");
		return 2;
	}
	const std::string layoutPath = argv[1], imageFolder = argv[2], outputPath = argv[3];
	std::string layout;
	if (!readFile (layoutPath, layout))
		return fail ("cannot read " + layoutPath);

	std::string document;
	document.reserve (layout.size ());
	std::size_t copied = 0, at = 0;
	while ((at = layout.find ("<bitmap", at)) != std::string::npos)
	{
		const std::size_t tagEnd = layout.find ('>', at);
		if (tagEnd == std::string::npos)
			return fail ("unfinished bitmap element in " + layoutPath);
		const char after = layout[at + 7];
		if (after != ' ' && after != '\t' && after != '\n' && after != '/' && after != '>')
		{
			at += 7; // another element whose name starts alike ("bitmaps")
			continue;
		}
		if (layout[tagEnd - 1] != '/')
		{
			at = tagEnd; // written with content: kept as it is
			continue;
		}
		const std::string tag = layout.substr (at, tagEnd + 1 - at);
		std::string path;
		if (!attributeValue (tag, "path", path) || path.empty ())
			return fail ("a bitmap without a \"path\" in " + layoutPath + ": " + tag);
		std::string image;
		if (!readFile (imageFolder + "/" + path, image))
			return fail ("cannot read " + imageFolder + "/" + path);
		const std::string indent = indentOfLine (layout, at);
		document.append (layout, copied, tagEnd - 1 - copied);
		while (!document.empty () && (document.back () == ' ' || document.back () == '\t'))
			document.pop_back ();
		document += ">\n" + indent + "\t<data encoding=\"base64\">" + base64 (image) + "</data>\n" + indent + "</bitmap>";
		copied = at = tagEnd + 1;
	}
	document.append (layout, copied, std::string::npos);

	std::ofstream out (outputPath, std::ios::binary | std::ios::trunc);
	out.write (document.data (), static_cast<std::streamsize> (document.size ()));
	out.close ();
	if (!out)
		return fail ("cannot write " + outputPath);
	return 0;
}
