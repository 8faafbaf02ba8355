// Procedure state machine.
