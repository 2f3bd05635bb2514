// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/pluginparameter.h"

#include "pluginkernel/listindex.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Splits at every comma, keeping empty pieces: "a,,b" has three strings, a
// text ending in a comma has an empty last one and "" has one empty string.
std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type comma = text.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, comma - start));
        // Moves past the comma; for "a," the second search starts at 2, finds nothing, and
        // substr(2) adds the empty last piece.
        start = comma + 1;
    }
    return pieces;
}

// Joins with single commas: {"a", "", "b"} gives "a,,b" and an empty vector gives "".
std::string joinWithCommas(const std::vector<std::string>& strings) {
    std::string joined;
    for (size_t i = 0; i < strings.size(); ++i) {
        if (i > 0)
            joined += ',';
        joined += strings[i];
    }
    return joined;
}

}  // namespace

PluginParameter::PluginParameter() = default;

// The value and the smoothing target both start at the default as given, unclamped; minValue above
// maxValue is accepted, since sanitizedActual orders the bounds.
PluginParameter::PluginParameter(uint32_t id, const std::string& name, const std::string& unitText,
                                 uint32_t parameterKind, double minimum, double maximum,
                                 double defaultActual, int32_t taperCode, int32_t precision)
    : controlId(id), controlName(name), units(unitText), kind(parameterKind), minValue(minimum),
      maxValue(maximum), defaultValue(defaultActual), value(static_cast<float>(defaultActual)),
      smoothingTarget(static_cast<float>(defaultActual)), taper(taperCode),
      displayPrecision(precision) {}

// When the default string is not in the list, defaultValue and the value stay at 0, the first
// entry.
PluginParameter::PluginParameter(uint32_t id, const std::string& name,
                                 const std::string& commaSeparatedStrings,
                                 const std::string& defaultString)
    : controlId(id), controlName(name), kind(kUnsignedListParameter) {
    setStrings(splitAtCommas(commaSeparatedStrings), defaultString);
}

PluginParameter::PluginParameter(uint32_t id, const std::string& name,
                                 const std::vector<std::string>& strings,
                                 const std::string& defaultString)
    : controlId(id), controlName(name), kind(kUnsignedListParameter) {
    setStrings(strings, defaultString);
}

PluginParameter::PluginParameter(uint32_t id, const std::string& name, double attackMs,
                                 double releaseMs, uint32_t detectMode, bool isLogMeter)
    : controlId(id), controlName(name), kind(kMeterParameter), guiFollows(true),
      meterAttackMs(attackMs), meterReleaseMs(releaseMs), meterDetectMode(detectMode),
      logMeter(isLogMeter) {}

PluginParameter::PluginParameter(uint32_t id, const std::string& name, uint32_t parameterKind)
    : controlId(id), controlName(name), kind(parameterKind) {}

// Atomics cannot be copied, so each field is listed; the smoothing target restarts at the default,
// and the change counter is not carried over.
PluginParameter::PluginParameter(const PluginParameter& other)
    : controlId(other.controlId), controlName(other.controlName), units(other.units),
      kind(other.kind), minValue(other.minValue), maxValue(other.maxValue),
      defaultValue(other.defaultValue), smoothingTarget(static_cast<float>(other.defaultValue)),
      taper(other.taper), displayPrecision(other.displayPrecision),
      stringList(other.stringList), stringListText(other.stringListText),
      guiFollows(other.guiFollows), meterAttackMs(other.meterAttackMs),
      meterReleaseMs(other.meterReleaseMs), meterDetectMode(other.meterDetectMode),
      logMeter(other.logMeter), smoothingEnabled(other.smoothingEnabled),
      smoothingTimeMs(other.smoothingTimeMs) {
    value.exchange(other.getValue());
}

PluginParameter::~PluginParameter() = default;

void PluginParameter::setStrings(const std::vector<std::string>& strings,
                                 const std::string& defaultString) {
    stringList = strings;
    stringListText = joinWithCommas(stringList);
    minValue = 0.0;
    // Indices run 0..size-1: three strings give 0..2; an empty list gives 0..-1, which
    // sanitizedActual reads as -1..0.
    maxValue = static_cast<double>(stringList.size()) - 1.0;
    const int32_t index = indexOfString(defaultString);
    if (index >= 0) {
        defaultValue = index;
        value.store(static_cast<float>(index), std::memory_order_relaxed);
    }
}

// With range 0..10 and default 3: NaN gives 3, 12 gives 10, -inf gives 0. The default passes
// through the clamp too.
double PluginParameter::sanitizedActual(double actual) const {
    if (std::isnan(actual))
        actual = defaultValue;
    const double low = std::min(minValue, maxValue);
    const double high = std::max(minValue, maxValue);
    if (actual < low)
        return low;
    if (actual > high)
        return high;
    return actual;
}

void PluginParameter::storeActual(double actual) {
    const float stored = static_cast<float>(sanitizedActual(actual));
    // Smoothed kinds only move the target, which smoothStep approaches from its own state; every
    // other kind stores the value at once.
    if ((kind == kFloatParameter || kind == kDoubleParameter) && smoothingEnabled)
        setSmoothingTarget(stored);
    else
        setValue(stored);
}

// The kind is recorded even when unknown, but then nothing is stored or written. Earlier pointers
// stay set; writer and reader try int, then float, then double.
void PluginParameter::setBoundVariable(void* variable, uint32_t kindOfVariable) {
    boundKind = kindOfVariable;
    switch (kindOfVariable) {
    case kBoundFloat: boundFloat = static_cast<float*>(variable); break;
    case kBoundDouble: boundDouble = static_cast<double*>(variable); break;
    case kBoundInt: boundInt = static_cast<int32_t*>(variable); break;
    default: return;
    }
    writeBoundVariable();
}

int32_t PluginParameter::toInt32(float v) {
    // Every comparison with NaN is false, so this test catches NaN as well as values at or below
    // -2^31; NaN gives 0. Example: -3.7f gives -3, 3e9f gives INT32_MAX.
    if (!(v > -2147483648.0f))  // also NaN
        return std::isnan(v) ? 0 : std::numeric_limits<int32_t>::min();
    if (v >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

std::string PluginParameter::displayText() const {
    const float current = getValue();
    if (kind == kUnsignedListParameter) {
        // Negative, NaN or beyond the uint32 range gives ""; otherwise the value is truncated to
        // an index, and stringAt gives "" past the list.
        if (!(current >= 0.0f) || current >= 4294967296.0f)
            return "";
        return stringAt(static_cast<uint32_t>(current));
    }

    // Kept to 0..32 so the 32 zeros appended below always cover the digits kept.
    const int32_t precision = std::clamp<int32_t>(displayPrecision, 0, 32);
    double v = current;
    // Values below one unit of the last shown digit become 0: -0.001 at precision 2 shows 0.00,
    // not -0.00.
    if (std::isnan(v) || std::fabs(v) < std::pow(10.0, -precision))
        v = 0.0;
    char printed[400];
    // %f gives six decimals, and a float's largest value fits the buffer easily. Infinities come
    // back bare, without units.
    std::snprintf(printed, sizeof printed, "%f", v);
    std::string text = printed;
    if (text == "inf" || text == "-inf")
        return text;

    std::string::size_type dot = text.find('.');
    if (dot == std::string::npos) {
        text += ".00000000";
        dot = text.find('.');
    }
    // Pads, then cuts rather than rounds: 0.126 prints 0.126000 and becomes 0.12 at precision 2;
    // 12.5 at precision 8 becomes 12.50000000; an int kind cuts at the dot, so 7.9 gives 7.
    text.append(32, '0');
    if (kind == kIntParameter)
        text.resize(dot);
    else
        text.resize(dot + 1 + static_cast<std::string::size_type>(precision));
    if (appendUnits) {
        text += ' ';
        text += units;
    }
    return text;
}

std::string PluginParameter::stringAt(uint32_t index) const {
    return index < stringList.size() ? stringList[index] : std::string();
}

int32_t PluginParameter::indexOfString(const std::string& text) const {
    for (size_t i = 0; i < stringList.size(); ++i) {
        if (stringList[i] == text)
            return static_cast<int32_t>(i);
    }
    return -1;
}

double PluginParameter::normalizedValue(bool applyTaper) const {
    return taperActualToNormalized(taper, minValue, maxValue, getValue(), applyTaper);
}

double PluginParameter::normalizedDefault() const {
    return taperActualToNormalized(taper, minValue, maxValue, defaultValue, true);
}

double PluginParameter::actualFromNormalized(double normalized, bool applyTaper) const {
    // A list has no taper: a normalized value names an entry.
    if (kind == kUnsignedListParameter)
        return static_cast<double>(listIndexFromNormalized(normalized, stringCount()));
    return taperNormalizedToActual(taper, minValue, maxValue, normalized, applyTaper);
}

double PluginParameter::storeFromNormalized(double normalized, bool applyTaper) {
    const double actual = sanitizedActual(actualFromNormalized(normalized, applyTaper));
    storeActual(actual);
    return actual;
}

void PluginParameter::computeSmootherCoefficients() {
    // kt is one over the smoothing time in samples: 100 ms at 44100 Hz is 4410 samples, so kt ≈
    // 0.000227 and coefficientA ≈ 0.99858. A full-range linear ramp takes 4410 steps.
    const double kt = 1.0 / (smoothingTimeCopy * 0.001 * sampleRateCopy);
    coefficientA = std::exp(-6.283185307179586 * kt);
    coefficientB = 1.0 - coefficientA;
    smootherStep = (rangeMaxCopy - rangeMinCopy) * kt;
}

void PluginParameter::initSmoother(double sampleRate) {
    // Copied, so later edits of the public fields wait for the next initSmoother; the state starts
    // at the live value.
    rangeMinCopy = minValue;
    rangeMaxCopy = maxValue;
    sampleRateCopy = sampleRate;
    smoothingTimeCopy = smoothingTimeMs;
    computeSmootherCoefficients();
    smootherState = smootherPrevious = getValue();
}

void PluginParameter::retuneSmoother(double sampleRate) {
    sampleRateCopy = sampleRate;
    computeSmootherCoefficients();
}

bool PluginParameter::smoothStep(double& newValue) {
    const double target = getSmoothingTarget();
    if (smoothingType == kOnePoleSmoothing) {
        // Each step covers coefficientB of the remaining distance: from 0 toward 1 the first gives
        // about 0.00142. False once y no longer changes in double precision.
        const double y = target * coefficientB + smootherState * coefficientA;
        smootherState = y;
        if (y == smootherPrevious)
            return false;
        smootherPrevious = y;
        newValue = y;
        return true;
    }
    // Linear ramp: stops at the target or on NaN, and each step moves by smootherStep, clamped so
    // the last lands exactly on the target.
    if (target == smootherState || std::isnan(target) || std::isnan(smootherState))
        return false;
    if (target > smootherState) {
        smootherState += smootherStep;
        if (smootherState > target)
            smootherState = target;
    } else {
        smootherState -= smootherStep;
        if (smootherState < target)
            smootherState = target;
    }
    newValue = smootherState;
    return true;
}

void PluginParameter::setAuxAttribute(uint32_t key, uint64_t attributeValue) {
    attributes.emplace(key, attributeValue);
}

bool PluginParameter::auxAttribute(uint32_t key, uint64_t& attributeValue) const {
    // attributeValue is left untouched when the key is absent.
    const auto found = attributes.find(key);
    if (found == attributes.end())
        return false;
    attributeValue = found->second;
    return true;
}
