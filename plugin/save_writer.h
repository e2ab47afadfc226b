// The writer thread: saves the settings, templates and journal into the main settings file while
// the game plays, so that a crash loses almost nothing. The game's thread only hands over a copy
// and never waits for the disk or for the writer.
#pragma once

#include <cstddef>

namespace hourwatch {

// Starts the writer (after a successful initialisation). Nothing when it runs already.
void start_save_writer();

// Copies the settings, templates and journal and hands the copy to the writer, which writes it
// into the main settings file. Never waits: a copy that comes while the writer is writing replaces
// one still waiting (the newest state wins), and a handover that finds the writer taking a copy at
// that very moment is made by the next call of hand_over_save. Nothing while no writer runs.
void request_save();

// Hands a minute's status to the writer, which writes the status file of it. As request_save:
// never waits, the newest wins. Nothing while no writer runs.
struct StatusRecord;
void request_status_write(const StatusRecord& record);

// Hands over a copy or a text that could not be handed over; called every frame, cheap when none waits.
void hand_over_save();

// Ends the writer: waits for a save in progress, then writes a copy still waiting when
// write_waiting is true or drops it, and writes a status text still waiting. Nothing when no
// writer runs.
void stop_save_writer(bool write_waiting);

// True while a copy or a status waits for hand_over_save (for tests, which have no next frame).
bool save_handover_pending();

// True while a writer runs (for tests).
bool save_writer_running();

}  // namespace hourwatch
