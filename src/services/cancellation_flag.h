#pragma once

// Asks a running batch to stop. The batch looks at it between photos only, so a photo that has
// started is finished (written and renamed) before the batch stops. Set and read on the UI
// thread only.
class CancellationFlag {
public:
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

private:
    bool cancelled_ = false;
};
