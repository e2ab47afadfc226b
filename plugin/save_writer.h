// The writer thread: saves the settings, templates and journal into the main settings file while
// the game plays, so that a crash loses almost nothing, and rewrites the status file at every
// evaluated minute. The game's thread only hands over a copy and never waits for the disk or for the
// writer (see mailbox.h).
#pragma once

#include "record/position.h"
#include "rules/minute_evaluation.h"
#include "status_stage.h"

namespace hourwatch {

// Starts the writer (after a successful initialisation): from now on the saves and the statuses go
// to it. Its thread starts with the first of them, so that a shutdown right after the
// initialisation, with nothing handed over, neither starts nor ends a thread: under Wine the two
// cost that shutdown more than the final save itself. Nothing when the writer runs already.
void start_save_writer();

// Copies the settings, templates and journal and hands the copy to the writer, which writes it
// into the main settings file. Never waits: a copy that comes while the writer is writing replaces
// one still waiting (the newest state wins), and a handover that finds the writer taking a copy at
// that very moment is made by the next call of hand_over_save. Nothing while no writer runs.
void request_save();

// Hands this minute's figures to the writer, which writes the status file of them, as request_save
// hands over a copy; keeps them for the pause.
void publish_status(const MinuteEvaluation& evaluation, WarningStage stage, const MinuteViolations& violations,
                    const record::Position& position);

// The pause: the last minute's figures again, with "paused": true. Nothing before the first minute.
void publish_paused_status();

// Forgets the last minute (a new session).
void forget_status();

// Hands over a copy or a status that could not be handed over; called every frame, cheap when none
// waits.
void hand_over_save();

// Ends the writer: waits for a save in progress, then writes a copy still waiting when
// write_waiting is true or drops it, and writes a status still waiting. Nothing when no writer
// runs.
void stop_save_writer(bool write_waiting);

}  // namespace hourwatch
