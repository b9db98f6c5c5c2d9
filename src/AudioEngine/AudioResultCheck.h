// The audio subsystem's result check. Every tested call of the audio layer goes through
// KESTRIN_AUDIO_CHECK(call): a failing result prints five lines on standard output (the numeric result,
// the call as written in the source, the layer's error text, the source line and the source file) and
// the caller carries on with its next step. Nothing is thrown and no console message is made.
#pragma once

#include "Platform/Audio/AudioTypes.h"

#include <string>

namespace KestrinEngine {

// Prints the five lines when `result` is not OK; gives `result` back.
AudioLayer::Result CheckAudioResult(AudioLayer::Result result, const char* call, int line, const char* file);

// Hands the audio layer's own reports (the fall-back to the silent driver) to LogMessage as warnings. The
// audio and bank engines install it before they start their systems.
void RouteAudioLayerWarnings();

// A sound bank that did not load is content the player misses: when `result` is not OK, one error message
// (console, log file, standard output) names the bank file and the reason, with what is wrong in the file
// when the bank reader said (`damage`, System::getLastBankError).
void ReportBankLoadFailure(const std::string& path, AudioLayer::Result result, const std::string& damage = {});

} // namespace KestrinEngine

#define KESTRIN_AUDIO_CHECK(call) ::KestrinEngine::CheckAudioResult((call), #call, __LINE__, __FILE__)
