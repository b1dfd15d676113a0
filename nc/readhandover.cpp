/*
 * Copies the values a program reader hands over into the registers of the shared nc state. The
 * record form goes through its fields one by one and writes those present. The single-value forms
 * set a few registers directly and wrap other fields in a one-field record, so both routes end in
 * the same registers.
 */
#include "nc/readhandover.h"

#include "nc/ncstate.h"

namespace cnc {

void takeread(const readhandover& v) {
    if (v.process) nc.currentprocess = *v.process;
    if (v.movekind) nc.movekind = *v.movekind;
    if (v.moveprocess) nc.moveprocess = *v.moveprocess;
    if (v.feed) nc.feedrate = *v.feed;
    if (v.tool) nc.toolnumber = *v.tool;
    if (v.dwell) nc.dwelltime = *v.dwell;
    if (v.motionword) nc.motionword = *v.motionword;
    if (v.motionnumber) nc.motionnumber = *v.motionnumber;
    if (v.codenumber) nc.codenumber = *v.codenumber;
    // The sign is tested before the cast, which would turn -1 into a huge index; a process outside
    // the table drops the width.
    if (v.kerfwidth && v.kerfprocess >= 0 && static_cast<std::size_t>(v.kerfprocess) < nc.processkerfwidth.size())
        nc.processkerfwidth[static_cast<std::size_t>(v.kerfprocess)] = *v.kerfwidth;
    if (v.modalmotion) nc.modalmotion = *v.modalmotion;
    if (v.translating) nc.readtranslating = *v.translating;
    if (v.subdefinition) nc.readsubdefinition = *v.subdefinition;
    if (v.platesize) nc.readplatesize = *v.platesize;
    if (v.variables) nc.readvariables = *v.variables;
    // Switches count from 1, so the record's default number 0 writes nothing.
    if (v.switchvalue && v.switchnumber >= 1 && static_cast<std::size_t>(v.switchnumber) < nc.controlsettings.switchvalues.size())
        nc.controlsettings.switchvalues[static_cast<std::size_t>(v.switchnumber)] = *v.switchvalue;
}

void takeread(std::optional<int16_t> readhandover::*field, int16_t value) {
    if (field == &readhandover::process) nc.currentprocess = value;
    else if (field == &readhandover::movekind) nc.movekind = value;
    else if (field == &readhandover::tool) nc.toolnumber = value;
    else if (field == &readhandover::moveprocess) nc.moveprocess = value;
    else {
        readhandover h;
        h.*field = value;
        takeread(h);
    }
}

void takeread(std::optional<float> readhandover::*field, float value) {
    if (field == &readhandover::feed) nc.feedrate = value;
    else if (field == &readhandover::dwell) nc.dwelltime = value;
    else {
        // A value sent this way brings no index: a kerfwidth goes to process 0, a switchvalue is
        // dropped.
        readhandover h;
        h.*field = value;
        takeread(h);
    }
}

}  // namespace cnc
