#pragma once
// A strict reader of the Prometheus text exposition format (version 0.0.4), for checking /metrics: every
// line must be a HELP, a TYPE or a sample of a declared family; names, labels and values must parse;
// histogram buckets must be cumulative and end in +Inf equal to _count. Samples come back by their full text
// key, "name{label=\"value\"}".

#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>

struct PromText {
    std::map<std::string, double> samples;
    std::map<std::string, std::string> types;  // family -> counter, gauge, histogram, …
    std::string error;                         // empty when the text is well-formed

    static PromText Parse(const std::string& text) {
        PromText out;
        static const std::regex help(R"(^# HELP ([a-zA-Z_:][a-zA-Z0-9_:]*) .*$)");
        static const std::regex type(
            R"(^# TYPE ([a-zA-Z_:][a-zA-Z0-9_:]*) (counter|gauge|histogram|summary|untyped)$)");
        static const std::regex sample(
            R"(^([a-zA-Z_:][a-zA-Z0-9_:]*)(\{([a-zA-Z_][a-zA-Z0-9_]*="([^"\\\n]|\\.)*")(,[a-zA-Z_][a-zA-Z0-9_]*="([^"\\\n]|\\.)*")*\})? ([^ ]+)$)");
        std::istringstream lines(text);
        std::map<std::string, double> lastBucket;
        int number = 0;
        if (text.empty() || text.back() != '\n') out.error = "text does not end in a newline";
        for (std::string line; out.error.empty() && std::getline(lines, line);) {
            ++number;
            std::smatch m;
            if (std::regex_match(line, m, help)) continue;
            if (std::regex_match(line, m, type)) {
                if (out.types.count(m[1]) != 0) out.error = "second TYPE for " + m[1].str();
                out.types[m[1]] = m[2];
                continue;
            }
            if (!std::regex_match(line, m, sample)) {
                out.error = "line " + std::to_string(number) + " is not a sample: " + line;
                break;
            }
            const std::string name = m[1];
            const std::string value = m[m.size() - 1];
            char* end = nullptr;
            const double v = value == "+Inf"   ? INFINITY
                             : value == "-Inf" ? -INFINITY
                                               : std::strtod(value.c_str(), &end);
            if (end != nullptr && *end != '\0') out.error = "line " + std::to_string(number) + ": bad value " + value;
            std::string family = name;
            for (const char* suffix : {"_bucket", "_sum", "_count"}) {
                const std::string s = suffix;
                if (family.size() > s.size() && family.compare(family.size() - s.size(), s.size(), s) == 0 &&
                    out.types.count(family.substr(0, family.size() - s.size())) != 0)
                    family = family.substr(0, family.size() - s.size());
            }
            if (out.types.count(family) == 0) out.error = "sample before its TYPE: " + name;
            const std::string key = line.substr(0, line.rfind(' '));
            if (out.samples.count(key) != 0) out.error = "sample twice: " + key;
            out.samples[key] = v;
            if (name == family + "_bucket") {
                if (v < lastBucket[family]) out.error = "buckets of " + family + " not cumulative";
                lastBucket[family] = v;
            }
            if (name == family + "_count" && out.samples[family + "_bucket{le=\"+Inf\"}"] != v)
                out.error = family + "_count differs from its +Inf bucket";
        }
        return out;
    }
};
