#include "MapStepSolver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace talvo::steps {

namespace {

constexpr unsigned kAllColours = 0x1E;  // bits 1..4

int Count(unsigned m) { return __builtin_popcount(m); }

const char* ColourName(int colour) {
  static const char* names[] = {"", "piros", "zöld", "kék", "sárga"};
  return names[colour];
}

class Stepper {
public:
  Stepper(const check::MapInput& in, const MapLayout& layout, const MapStepOptions& options)
      : in_(in), options_(options), count_(in.areaCount), neighbours_(layout.neighbours),
        cliques_(layout.cliques) {
    colour_.assign(count_, 0);
    for (int a = 0; a < count_; ++a) {
      const int g = a < static_cast<int>(in.given.size()) ? in.given[a] : 0;
      const int m = a < static_cast<int>(in.moves.size()) ? in.moves[a] : 0;
      colour_[a] = (g >= 1 && g <= 4) ? g : (m >= 1 && m <= 4) ? m : 0;
    }
    open_.assign(count_, 0);
    for (int a = 0; a < count_; ++a) {
      if (colour_[a] != 0) {
        for (int b : neighbours_[a])
          if (colour_[b] == colour_[a]) broken_ = true;
        continue;
      }
      unsigned m = kAllColours;
      for (int b : neighbours_[a])
        if (colour_[b] != 0) m &= ~(1u << colour_[b]);
      open_[a] = m;
    }
    single_.assign((count_ + 63) / 64, 0);
    for (int a = 0; a < count_; ++a) {
      if (colour_[a] == 0) ++uncoloured_;
      Mark(a);
    }
  }

  Path Run() {
    Path path;
    path.areaNames = in_.labels;
    if (broken_ || Contradiction(open_, colour_)) {
      path.contradiction = true;
      return path;
    }
    path.steps.reserve(uncoloured_);
    while (!Filled()) {
      Step step;
      if (!Find(step)) break;
      const Action& a = step.actions.front();
      Take(a.row, a.value);
      path.steps.push_back(std::move(step));
      // There was none before, and only the neighbours' colours changed.
      if (EmptyNeighbour(a.row)) {
        path.contradiction = true;
        break;
      }
      if (options_.maxSteps > 0 && static_cast<int>(path.steps.size()) >= options_.maxSteps) break;
    }
    path.solved = Filled() && !path.contradiction;
    Grade(path, 3);
    return path;
  }

private:
  // "a 17 jelű terület", or "a keretezett terület" for a label that is not plain ASCII.
  std::string AreaName(int a) const {
    const std::string label = a < static_cast<int>(in_.labels.size()) ? in_.labels[a] : std::string();
    bool plain = !label.empty();
    for (unsigned char ch : label) plain = plain && ch > ' ' && ch < 0x80;
    if (!plain) return "a keretezett terület";
    const int number = std::isdigit(static_cast<unsigned char>(label[0])) ? std::atoi(label.c_str()) : 0;
    return std::string(Article(number)) + " " + label + " jelű terület";
  }

  bool Filled() const { return uncoloured_ == 0; }

  // Whether a is an open area with one colour left, in single_.
  void Mark(int a) {
    const uint64_t bit = uint64_t{1} << (a % 64);
    if (colour_[a] == 0 && Count(open_[a]) == 1) single_[a / 64] |= bit;
    else single_[a / 64] &= ~bit;
  }

  // Colours a with k on the path: as Colour, keeping the open count and single_ up to date.
  void Take(int a, int k) {
    Colour(colour_, open_, a, k);
    --uncoloured_;
    Mark(a);
    for (int b : neighbours_[a]) Mark(b);
  }

  bool EmptyNeighbour(int a) const {
    for (int b : neighbours_[a])
      if (colour_[b] == 0 && open_[b] == 0) return true;
    return false;
  }

  bool Contradiction(const std::vector<unsigned>& open, const std::vector<int>& colour) const {
    for (int a = 0; a < count_; ++a)
      if (colour[a] == 0 && open[a] == 0) return true;
    return false;
  }

  void Colour(std::vector<int>& colour, std::vector<unsigned>& open, int a, int k) const {
    colour[a] = k;
    open[a] = 0;
    for (int b : neighbours_[a]) open[b] &= ~(1u << k);
  }

  bool Find(Step& step) {
    const int top = options_.maxTier > 0 ? options_.maxTier : 3;
    return Left(step) || (top >= 2 && (OnlyHere(step) || Forced(step))) || (top >= 3 && Guess(step));
  }

  Step Colouring(Technique technique, int a, int k) const {
    Step step;
    step.technique = technique;
    step.actions.push_back(Action{ActionKind::Colour, a, 0, k});
    return step;
  }

  // The first open area with one colour left.
  bool Left(Step& step) {
    for (std::size_t w = 0; w < single_.size(); ++w) {
      if (single_[w] == 0) continue;
      const int a = static_cast<int>(w * 64) + __builtin_ctzll(single_[w]);
      const int k = __builtin_ctz(open_[a]);
      step = Colouring(Technique::ColourLeft, a, k);
      if (options_.outcomeOnly) return true;
      // A neighbour of each other colour.
      for (int other = 1; other <= 4; ++other) {
        if (other == k) continue;
        for (int b : neighbours_[a])
          if (colour_[b] == other) {
            step.basis.push_back(b);
            break;
          }
      }
      std::sort(step.basis.begin(), step.basis.end());
      step.reason = "Egyetlen szín: " + AreaName(a) + "nek csak a " + ColourName(k) +
                    " maradt, a többi színt a szomszédai foglalják";
      return true;
    }
    return false;
  }

  bool OnlyHere(Step& step) {
    for (const auto& clique : cliques_) {
      std::vector<int> open;
      unsigned colours = 0;
      for (int a : clique)
        if (a >= 0 && colour_[a] == 0) {
          open.push_back(a);
          colours |= open_[a];
        }
      if (open.size() < 2 || Count(colours) != static_cast<int>(open.size())) continue;
      for (int k = 1; k <= 4; ++k) {
        if (!(colours & (1u << k))) continue;
        int only = -1, places = 0;
        for (int a : open)
          if (open_[a] & (1u << k)) only = a, ++places;
        if (places != 1) continue;
        step = Colouring(Technique::ColourOnlyHere, only, k);
        if (options_.outcomeOnly) return true;
        for (int a : clique)
          if (a >= 0) step.basis.push_back(a);
        step.reason = "Csak itt lehet: az egymással mind szomszédos keretezett területeknek együtt " +
                      std::to_string(open.size()) + " színük maradt, és a " + ColourName(k) +
                      " közülük csak " + AreaName(only) + " lehet";
        return true;
      }
    }
    return false;
  }

  // Whether colouring a with k, then every area with one colour left, leaves an area with none.
  bool Fails(int a, int k) const {
    std::vector<int> colour = colour_;
    std::vector<unsigned> open = open_;
    Colour(colour, open, a, k);
    std::vector<int> queue(neighbours_[a]);
    while (!queue.empty()) {
      const int b = queue.back();
      queue.pop_back();
      if (colour[b] != 0) continue;
      if (open[b] == 0) return true;
      if (Count(open[b]) != 1) continue;
      Colour(colour, open, b, __builtin_ctz(open[b]));
      for (int c : neighbours_[b])
        if (colour[c] == 0) {
          if (open[c] == 0) return true;
          queue.push_back(c);
        }
    }
    return false;
  }

  bool Forced(Step& step) {
    for (int a = 0; a < count_; ++a) {
      if (colour_[a] != 0) continue;
      unsigned left = open_[a];
      for (int k = 1; k <= 4 && Count(left) > 1; ++k)
        if ((open_[a] & (1u << k)) && Fails(a, k)) left &= ~(1u << k);
      if (Count(left) != 1 || left == open_[a]) continue;
      const int k = __builtin_ctz(left);
      step = Colouring(Technique::ColourContradiction, a, k);
      if (options_.outcomeOnly) return true;
      step.basis = neighbours_[a];
      step.reason = "Ellentmondás: " + AreaName(a) + " minden más színe olyan területhez vezet, " +
                    "amelynek nem marad színe, ezért " + ColourName(k);
      return true;
    }
    return false;
  }

  bool Guess(Step& step) {
    if (static_cast<int>(options_.solution.size()) != count_) return false;
    int best = -1;
    for (int a = 0; a < count_; ++a)
      if (colour_[a] == 0 && (best < 0 || Count(open_[a]) < Count(open_[best]))) best = a;
    if (best < 0) return false;
    const int k = options_.solution[best];
    if (k < 1 || k > 4 || !(open_[best] & (1u << k))) return false;
    step = Colouring(Technique::MapGuess, best, k);
    if (options_.outcomeOnly) return true;
    step.reason = "Próba: innen csak találgatással lehet továbblépni; " + AreaName(best) + " " +
                  ColourName(k);
    return true;
  }

  const check::MapInput& in_;
  const MapStepOptions& options_;
  int count_;
  bool broken_ = false;
  const std::vector<std::vector<int>>& neighbours_;
  const std::vector<std::array<int, 4>>& cliques_;
  std::vector<int> colour_;
  std::vector<unsigned> open_;
  std::vector<uint64_t> single_;  // bit a: open area a has one colour left
  int uncoloured_ = 0;
};

}  // namespace

MapLayout::MapLayout(const check::MapInput& map) {
  const int count = map.areaCount;
  neighbours.resize(count);
  for (const auto& [a, b] : map.touching) {
    if (a < 0 || b < 0 || a >= count || b >= count || a == b) continue;
    neighbours[a].push_back(b);
    neighbours[b].push_back(a);
  }
  for (auto& list : neighbours) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  auto touches = [&](int a, int b) {
    return std::binary_search(neighbours[a].begin(), neighbours[a].end(), b);
  };
  for (int a = 0; a < count; ++a)
    for (int b : neighbours[a]) {
      if (b <= a) continue;
      for (int c : neighbours[b]) {
        if (c <= b || !touches(a, c)) continue;
        cliques.push_back({a, b, c, -1});
        for (int d : neighbours[c])
          if (d > c && touches(a, d) && touches(b, d)) cliques.push_back({a, b, c, d});
      }
    }
}

Path SolveMap(const check::MapInput& map, const MapStepOptions& options) {
  return SolveMap(map, MapLayout(map), options);
}

Path SolveMap(const check::MapInput& map, const MapLayout& layout, const MapStepOptions& options) {
  Stepper stepper(map, layout, options);
  return stepper.Run();
}

}  // namespace talvo::steps
