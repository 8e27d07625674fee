#pragma once

// What screen readers are told beyond what the controls say of themselves.
namespace accessibility {

// The main window is a plain top-level widget, which Qt announces as a
// filler; this makes it a frame named by its caption, as a window is.
void AnnounceMainWindowAsFrame();

} // namespace accessibility
