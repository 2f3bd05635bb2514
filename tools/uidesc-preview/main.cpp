// SPDX-License-Identifier: GPL-3.0-or-later
// uidesc-preview: draws a template of any UI description offscreen into a PNG
// image, with chosen control values, for layout work and tests.

#include "previewoptions.h"

#include "vstgui/controls/ccontrol.h"
#include "vstgui/offscreenrenderer.h"
#include "vstgui/uidescription/icontroller.h"
#include "vstgui/uidescription/uiattributevalues.h"
#include "vstgui/uidescription/uidescription.h"
#include "vstgui/vstguiinit.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

using namespace VSTGUI;

namespace {

// Gives every control whose tag has a chosen value that value as it is made.
class PreviewController : public IController
{
public:
	// The map is keyed by numeric control tag; each tag the user gave as a name or a number is
	// resolved to a number before it reaches here.
	explicit PreviewController (std::map<int32, float> chosen) : values (std::move (chosen)) {}

	void valueChanged (CControl*) override {}
	// Called for each control as its tag is set while the template is made. Controls whose tag has
	// no chosen value keep the value the description gave them. For the others, bounceValue brings
	// the chosen value into the control's own range.
	void controlTagDidChange (CControl* control) override
	{
		auto it = values.find (control->getTag ());
		if (it == values.end ())
			return;
		control->setValue (it->second);
		control->bounceValue ();
	}

private:
	std::map<int32, float> values;
};

// Prints one line on stderr with the tool's prefix and answers 1, the exit status for every
// failure after the command line has been read.
int fail (const std::string& message)
{
	std::fprintf (stderr, "uidesc-preview: %s\n", message.c_str ());
	return 1;
}

int run (const UIDescPreview::Options& options)
{
	std::ifstream file (options.documentPath, std::ios::binary);
	if (!file)
		return fail ("cannot read " + options.documentPath);
	// Reads the whole file into memory; binary mode keeps the bytes as they are on disk.
	const std::string text ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char> ());
	auto description = owned (new UIDescription (text.data (), text.size ()));
	if (!description->parse ())
		return fail (options.documentPath + " is not a complete, well-formed UI description");
	if (!description->hasTemplate (options.templateName.c_str ()))
	{
		std::string known;
		// Lists the known templates for the message, for example "main", "about"; when there are
		// none the message says none.
		for (const auto& name : description->getTemplateNames ())
			known += (known.empty () ? "" : ", ") + ("\"" + name + "\"");
		return fail ("no template \"" + options.templateName + "\" in " + options.documentPath +
		             " (templates: " + (known.empty () ? "none" : known) + ")");
	}

	std::map<int32, float> values;
	for (const auto& chosen : options.values)
	{
		// A name from the description's control tags wins over reading the text as a number. A
		// later --value for the same tag replaces an earlier one: with Gain mapped to 3, --value
		// Gain=0.5 --value 3=0.2 leaves tag 3 at 0.2.
		int32 tag = -1;
		auto named = description->getControlTags ().find (chosen.tag);
		if (named != description->getControlTags ().end ())
			tag = named->second;
		else if (!UIValueText::parseInteger (chosen.tag, tag))
			return fail ("no control tag \"" + chosen.tag + "\" in " + options.documentPath);
		values[tag] = chosen.value;
	}

	PreviewController controller (std::move (values));
	// The controller is consulted while the template's controls are made, so the chosen values are
	// in place before anything is drawn.
	auto view = owned (description->createView (options.templateName.c_str (), &controller));
	if (!view)
		return fail ("template \"" + options.templateName + "\" could not be made (unknown view class?)");
	if (!renderViewToPNG (view, options.outputPath, options.scale))
		return fail ("cannot write " + options.outputPath);
	return 0;
}

} // namespace

int main (int argc, char* argv[])
{
	std::vector<std::string> arguments (argv + 1, argv + argc);
	UIDescPreview::Options options;
	std::string error;
	if (!UIDescPreview::parseOptions (arguments, options, error))
	{
		std::fprintf (stderr, "uidesc-preview: %s\n%s", error.c_str (), UIDescPreview::kUsage);
		return 2;
	}
	// VSTGUI is set up before any description is read, and the try block makes sure exit still
	// runs when run throws.
	VSTGUI::init (nullptr);
	int result = 1;
	try
	{
		result = run (options);
	}
	catch (const std::exception& exception)
	{
		result = fail (exception.what ());
	}
	VSTGUI::exit ();
	return result;
}
