#pragma once

#include <QString>

namespace core {

// The gathering, the map scan and Remove move the folder browser and at once point
// the file list at the folder it shows. The browser's change chain has just
// read that folder into the file list; a second read of the same moment would
// only double the cost of every pass in a folder of many thousand files. Any
// other call in between (a move that did not move, a refresh) makes the next
// read happen.
class FreshListing {
public:
    // The browser's move has just read path into the file list.
    void listedByMove(const QString& path) { listed_ = path; }
    // Something else happened: the next read happens.
    void forget() { listed_.clear(); }
    // Whether pointing the file list at path may keep what the move has just
    // read. Answers yes once at most.
    bool reuse(const QString& path) {
        const bool fresh = !listed_.isEmpty() && listed_ == path;
        listed_.clear();
        return fresh;
    }

private:
    QString listed_;
};

}  // namespace core
