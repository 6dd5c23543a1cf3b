#pragma once
// The handlers of the light-signal frames of the output editor.
class OutputEditor;

void install_light_signal_fields(OutputEditor &editor);
