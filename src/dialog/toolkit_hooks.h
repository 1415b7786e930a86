// Hands the toolkit's functions to the lower libraries that draw into view
// areas without linking this one: the message windows and the progress
// window of the base library (Msg_Set_Window_Toolkit), the parameter-set
// sheets of the national-annex library (Nad_Set_Sheet_Toolkit), the
// user-comment sheet of the output-list library (Oli_Set_Comment_Toolkit)
// and the field frames and state texts of the materials library's bar-area
// dialog (Bew_Set_Sheet_Toolkit).
// The program calls it once at start-up; tests call it where they need it.
#pragma once

void Iva_Register_Toolkit_Hooks();
// Takes the hooks back (the libraries return to their headless forms).
void Iva_Unregister_Toolkit_Hooks();
