// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pluginkernel/iparameterupdatequeue.h"
#include "pluginkernel/taper.h"

// What a parameter drives.
enum ParameterKind : uint32_t {
    kFloatParameter = 0,
    kDoubleParameter = 1,
    kIntParameter = 2,
    kUnsignedListParameter = 3,  // value = index into the string list
    kMeterParameter = 4,         // an output the effect writes
    kNonVoidOutputParameter = 5, // exported by the shell like a meter
};

// Kinds of bound variable (setBoundVariable).
enum BoundVariableKind : uint32_t {
    kBoundFloat = 0,
    kBoundDouble = 1,
    kBoundInt = 2,
};

// Meter detection modes.
enum MeterDetectMode : uint32_t { kMeterPeak = 0, kMeterMeanSquare = 1, kMeterRms = 2 };

// Smoother types: one-pole low-pass, anything else a linear ramp.
enum SmoothingType : uint32_t { kLinearRampSmoothing = 0, kOnePoleSmoothing = 1 };

// One kernel parameter: description, live value, smoothing state and the
// effect variable it is bound to.
//
// The value is a 32-bit float written with single stores from the audio and
// the main thread; the smoothing target with an atomic exchange.
class PluginParameter {
public:
    PluginParameter();
    // A continuous parameter.
    PluginParameter(uint32_t controlId, const std::string& controlName, const std::string& units,
                    uint32_t kind, double minValue, double maxValue, double defaultValue,
                    int32_t taper = kLinearTaper, int32_t displayPrecision = 2);
    // A list parameter from comma-separated strings.
    PluginParameter(uint32_t controlId, const std::string& controlName,
                    const std::string& commaSeparatedStrings, const std::string& defaultString);
    // A list parameter from strings.
    PluginParameter(uint32_t controlId, const std::string& controlName,
                    const std::vector<std::string>& strings, const std::string& defaultString);
    // A meter.
    PluginParameter(uint32_t controlId, const std::string& controlName, double attackMs,
                    double releaseMs, uint32_t detectMode, bool logMeter);
    // A bare parameter of the given kind on 0..1.
    PluginParameter(uint32_t controlId, const std::string& controlName, uint32_t kind);
    // Copies the description and value; not the binding, queue, attributes or smoother state.
    PluginParameter(const PluginParameter& other);
    PluginParameter& operator=(const PluginParameter&) = delete;
    virtual ~PluginParameter();

    // --- value -------------------------------------------------------------
    float getValue() const { return value.load(std::memory_order_relaxed); }
    // Raw store, no range check: for the kernel's own updates.
    void setValue(float newValue) {
        value.store(newValue, std::memory_order_relaxed);
        countChange();
    }
    float getSmoothingTarget() const { return smoothingTarget.load(std::memory_order_relaxed); }
    void setSmoothingTarget(float target) {
        smoothingTarget.exchange(target);
        countChange();
    }
    // Every store above adds one to this counter (the owning kernel's), after
    // the value: whoever reads the counter before the values and finds it
    // unchanged later knows that no value changed in between.
    void setChangeCounter(std::atomic<uint32_t>* counter) { changeCounter = counter; }

    // The value kept inside the range: NaN gives the default, everything
    // else is clamped to [minValue, maxValue]. Used wherever values come
    // from outside (host, editor, saved state).
    double sanitizedActual(double actual) const;
    // Stores a value coming from outside: sanitized, then into the smoothing
    // target when smoothing is on (float or double kinds), else the value.
    void storeActual(double actual);

    // --- bound variable ----------------------------------------------------
    void setBoundVariable(void* variable, uint32_t boundKind);
    bool hasBoundVariable() const {
        return boundInt != nullptr || boundFloat != nullptr || boundDouble != nullptr;
    }
    // Writes the bound variable from the value; false when nothing is bound.
    bool writeBoundVariable() { return writeBoundVariable(getValue()); }
    // Writes the bound variable from a value taken earlier.
    bool writeBoundVariable(float v) {
        if (boundInt) {
            *boundInt = toInt32(v);
            return true;
        }
        if (boundFloat) {
            *boundFloat = v;
            return true;
        }
        if (boundDouble) {
            *boundDouble = static_cast<double>(v);
            return true;
        }
        return false;
    }

    // Meters: takes the value back from the bound variable; false when
    // nothing is bound.
    bool readBoundVariable() {
        if (boundInt) {
            setValue(static_cast<float>(*boundInt));
            return true;
        }
        if (boundFloat) {
            setValue(*boundFloat);
            return true;
        }
        if (boundDouble) {
            setValue(static_cast<float>(*boundDouble));
            return true;
        }
        return false;
    }

    // --- text --------------------------------------------------------------
    std::string displayText() const;
    std::string stringAt(uint32_t index) const;
    int32_t indexOfString(const std::string& text) const;
    uint32_t stringCount() const { return static_cast<uint32_t>(stringList.size()); }

    // --- normalized values -------------------------------------------------
    double normalizedValue(bool applyTaper) const;
    double normalizedDefault() const;
    double actualFromNormalized(double normalized, bool applyTaper) const;
    // Maps and stores as storeActual does; returns the stored actual value.
    double storeFromNormalized(double normalized, bool applyTaper);
    // Whether sample-accurate automation ramps this parameter frame by frame;
    // any other parameter takes one value per block.
    bool rampsSampleAccurately() const {
        return sampleAccurate && (kind == kFloatParameter || kind == kDoubleParameter);
    }

    // --- smoothing ---------------------------------------------------------
    void initSmoother(double sampleRate);
    void retuneSmoother(double sampleRate);
    // One smoother step; true with the new value when there is one.
    bool smoothStep(double& newValue);

    // --- auxiliary attributes ----------------------------------------------
    // A key already present keeps its first value.
    void setAuxAttribute(uint32_t key, uint64_t attributeValue);
    bool auxAttribute(uint32_t key, uint64_t& attributeValue) const;
    const std::map<uint32_t, uint64_t>& auxAttributes() const { return attributes; }

    // float -> int32 toward zero, with out-of-range and NaN kept defined.
    static int32_t toInt32(float v);

    uint32_t controlId = 0xFFFFFFFFu;
    std::string controlName = "ControlName";
    std::string units = "Units";
    uint32_t kind = kDoubleParameter;
    double minValue = 0.0;
    double maxValue = 1.0;
    double defaultValue = 0.0;

private:
    void countChange() {
        if (changeCounter)
            changeCounter->fetch_add(1, std::memory_order_release);
    }

    std::atomic<float> value{0.0f};
    std::atomic<float> smoothingTarget{0.0f};
    std::atomic<uint32_t>* changeCounter = nullptr;

public:
    int32_t taper = kLinearTaper;
    int32_t displayPrecision = 2;
    std::vector<std::string> stringList;
    std::string stringListText;
    bool appendUnits = true;
    bool guiFollows = false;
    double meterAttackMs = 10.0;
    double meterReleaseMs = 500.0;
    uint32_t meterDetectMode = kMeterRms;
    bool logMeter = false;
    bool smoothingEnabled = false;
    double smoothingTimeMs = 100.0;

    // Smoother state.
    double coefficientA = 0.0;
    double coefficientB = 0.0;
    double smootherState = 0.0;
    double smootherPrevious = 0.0;
    double smootherStep = 0.0;
    double rangeMinCopy = 0.0;
    double rangeMaxCopy = 1.0;
    double sampleRateCopy = 44100.0;
    double smoothingTimeCopy = 100.0;
    uint32_t smoothingType = kOnePoleSmoothing;

    uint32_t boundKind = 0;
    IParameterUpdateQueue* updateQueue = nullptr;  // attached by the shell per block
    bool sampleAccurate = true;

private:
    void setStrings(const std::vector<std::string>& strings, const std::string& defaultString);
    void computeSmootherCoefficients();

    int32_t* boundInt = nullptr;
    float* boundFloat = nullptr;
    double* boundDouble = nullptr;
    std::map<uint32_t, uint64_t> attributes;
};
