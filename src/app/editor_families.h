#pragma once
// The editor families of the program: each registers its windows with the
// editor registry (and hands the automation core its fills). Runs once, at
// start-up before any editor is asked for; later calls do nothing.
void register_editor_families();
