// The settings and journal file "plugins/hourwatch.ini" and its dated backups.
#pragma once

// Reads settings, templates and journal from "plugins/hourwatch.ini", logging each setting.
void load_settings();

// Writes settings, templates and journal into the main file (backup false) or into a new dated
// copy in "plugins/hourwatch_backup" (backup true). Failures are absorbed.
void save_settings(bool backup);
