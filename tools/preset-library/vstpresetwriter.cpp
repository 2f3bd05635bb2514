// SPDX-License-Identifier: GPL-3.0-or-later
#include "vstpresetwriter.h"

#include "componentstate.h"

#include "pluginkernel/plugindescription.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/vstpresetfile.h"

using namespace Steinberg;

namespace {

// Escapes the characters that would end or break a double-quoted XML attribute. The apostrophe is
// left as it is because every attribute is written in double quotes.
std::string xmlEscaped (const std::string& text)
{
    std::string escaped;
    for (char c : text)
    {
        switch (c)
        {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// The attributes hosts read from a preset's meta-info chunk: the plug-in
// and its category ("Fx", as the factory registers the class), the
// preset's name, its category for grouping and its purpose as a comment.
std::string metaInfo (const LibraryPreset& preset)
{
    // Array order is the order of the Attribute elements in the chunk.
    const std::pair<const char*, std::string> attributes[] = {
        {"MediaType", "VstPreset"},
        {"PlugInName", getPluginName ()},
        {"PlugInCategory", "Fx"},
        {"Name", preset.name},
        {"MusicalCategory", preset.category},
        {"MediaComment", preset.purpose},
    };
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MetaInfo>\n";
    for (const auto& [id, value] : attributes)
        xml += std::string ("\t<Attribute id=\"") + id + "\" value=\"" + xmlEscaped (value) +
               "\" type=\"string\" flags=\"writeProtected\"/>\n";
    return xml + "</MetaInfo>\n";
}

// Copies getSize bytes from the start of the stream's buffer.
std::vector<char> bytesOf (MemoryStream& stream)
{
    const char* data = stream.getData ();
    return std::vector<char> (data, data + stream.getSize ());
}

} // namespace

std::vector<char> vstPresetBytes (const LibraryPreset& preset)
{
    // The plug-in keeps each value as a 32-bit float and stores it widened.
    Vst::Oriel::ComponentState state;
    // Rounding through float gives the file the same numbers the plug-in would hold and write,
    // e.g. 0.1 is stored as 0.100000001490116.
    for (double value : preset.values)
        state.values.push_back (static_cast<double> (static_cast<float> (value)));
    MemoryStream component;
    // The component chunk is the plug-in's own state format, so loading it goes through the
    // plug-in's normal state reader.
    if (!Vst::Oriel::writeComponentState (&component, state))
        throw PresetLibraryError ("cannot write the state of \"" + preset.name + "\"");

    FUID classId;
    // The class id in the header ties the file to the plug-in class.
    classId.fromRegistryString (getClassIdText ());
    const std::string info = metaInfo (preset);
    MemoryStream file;
    Vst::PresetFile writer (&file);
    writer.setClassID (classId);
    // The chunks go in order: header, component state, meta info, then the chunk list, which
    // indexes the chunks written before it and so must come last. The || chain stops at the first
    // failing step.
    if (!writer.writeHeader () ||
        !writer.writeChunk (component.getData (), static_cast<int32> (component.getSize ()), Vst::kComponentState) ||
        !writer.writeMetaInfo (info.data (), static_cast<int32> (info.size ())) || !writer.writeChunkList ())
        throw PresetLibraryError ("cannot write the preset file of \"" + preset.name + "\"");
    return bytesOf (file);
}

std::string vstPresetFileName (const LibraryPreset& preset)
{
    // No escaping is applied: the reader's name rules already exclude the characters that file
    // systems reject.
    return preset.name + ".vstpreset";
}
