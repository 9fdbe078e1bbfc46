#pragma once

// What the PIN sign-in asks of the terminal's tables after an employee signs
// in from the table screen.
class TablesPort {
 public:
  virtual ~TablesPort() = default;
  // The tables have been loaded once.
  virtual bool tablesLoaded() const = 0;
  // Reload the tables that changed.
  virtual void changesSubEmitted() = 0;
  // Load the tables afresh, as a first load does (neither of the load's
  // options set).
  virtual void load() = 0;
};
