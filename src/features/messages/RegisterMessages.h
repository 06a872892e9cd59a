#pragma once

class SessionCalls;

// Gives the conversation and alert screens their constructors in the screen factory.
void registerMessagesScreens(SessionCalls &calls);
