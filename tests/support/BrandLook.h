#pragma once

// The app's brand look (palette roles and style sheet) for tests that render the platform's views as the app
// shows them: those tests cannot include the ui library themselves.
void applyBrandLook();
